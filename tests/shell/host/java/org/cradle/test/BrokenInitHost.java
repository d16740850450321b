package org.cradle.test;

/** A host class whose loading fails: its static initialiser throws. */
public final class BrokenInitHost {
    static {
        if (true) throw new IllegalStateException("static initialiser failed");
    }

    private BrokenInitHost() {}

    public static void Fine() {}
}
