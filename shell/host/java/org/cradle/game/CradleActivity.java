package org.cradle.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity the game calls through JNI: static, argument-less methods, fire and
 * forget. This desktop build only records which methods ran; the phone app does the real
 * work (banners, interstitials, rating, the page of other games) in its own activity.
 */
public final class CradleActivity {
    private static final List<String> calls = new ArrayList<>();

    private CradleActivity() {}

    private static synchronized void record(String method) {
        calls.add(method);
    }

    /** The names of the methods run since the last take, in order, comma-separated. */
    public static synchronized String takeCalls() {
        String joined = String.join(",", calls);
        calls.clear();
        return joined;
    }

    public static void IntertialCall() { record("IntertialCall"); }
    public static void BannerShow_Header() { record("BannerShow_Header"); }
    public static void BannerHide() { record("BannerHide"); }
    public static void RateGame() { record("RateGame"); }
    public static void MoreGame() { record("MoreGame"); }
    public static void TextToSpeech() { record("TextToSpeech"); }
    public static void IntertialCall_Video() { record("IntertialCall_Video"); }
    public static void BannerShow_Footer() { record("BannerShow_Footer"); }
    public static void TakeCamera() { record("TakeCamera"); }
    public static void deleteiumage() { record("deleteiumage"); }
    public static void PostOnFaceBook() { record("PostOnFaceBook"); }
    public static void PostOnTwitter() { record("PostOnTwitter"); }
    public static void PostOnEmail() { record("PostOnEmail"); }
    public static void Share() { record("Share"); }
    public static void ImageAddInJava() { record("ImageAddInJava"); }
}
