// Test-only natives (host/jni/test/TestHooks.cpp), in their own library.
package net.upstairs.host.test;

final class TestHooks {
    static {
        System.loadLibrary("upstairs_jni_test");
    }

    private TestHooks() {}

    /** Calls every host service with known arguments; the answers as "name=value". */
    static native String[] callAllHostMethods();
    /** Calls every audio engine operation through the host's output; the ids it got as "name=id". */
    static native String[] callAllAudioMethods();
    /** The main menu's play button in view coordinates {x, y}; empty without a game scene. */
    static native float[] menuPlayPoint();
    /** The design resolution {width, height}; empty before the frame size. */
    static native float[] designSize();
    /** Failed lookups and a call before start-up; the answers as "name=value". */
    static native String[] callMissing();
    /** The calling thread's id in the C library (ids of ended threads are handed out again). */
    static native long threadId();
    static native void startLogCapture();
    static native String[] logLines();
    /**
     * "none ..." without a game scene, else "floor=.. mines=.. stored=.. inputBlocked=.. loopingEffectId=..", then
     * the stage's "animating=.. ending=.. timeMs=.. frameWidth=..".
     */
    static native String sceneState();
    static native void setSceneFlags(boolean inMainMenu, boolean windowOpen, boolean inputBlocked);
}
