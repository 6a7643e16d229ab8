// The GL surface view: on the back key it asks the game whether its main
// menu (or a window over the floor) is showing. GL thread.
package net.upstairs.host;

public class HostSurfaceView {
    public static native boolean nativeInMainMenu();
}
