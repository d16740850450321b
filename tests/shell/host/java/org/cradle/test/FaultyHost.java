package org.cradle.test;

/** A host with methods the bridge must survive: one that throws, and look-alikes of "()V". */
public final class FaultyHost {
    private static int fineCalls = 0;

    private FaultyHost() {}

    public static synchronized void Fine() { ++fineCalls; }

    public static synchronized int fineCalls() { return fineCalls; }

    public static void Throws() { throw new IllegalStateException("host method failed"); }

    /** Has the right name but returns a value, so it is not a "()V" method. */
    public static int ReturnsInt() { return 1; }

    /** Takes an argument, so it is not a "()V" method. */
    public static void TakesArgument(int value) {}

    /** Not static, so a static look-up must not find it. */
    public void Instance() {}
}
