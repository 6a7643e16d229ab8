// The game's own activity: the leaderboard services and the sign-in callback.
package net.upstairs.host;

public class AppActivity extends HostActivity {
    public static void showLeaderboards() { getHandler().showLeaderboards(); }
    public static void updateTopScoreLeaderboard(int score) { getHandler().updateTopScoreLeaderboard(score); }

    /** The Google sign-in the leaderboard waits for has succeeded. GL thread. */
    public static native void nativeGoogleLoginSuccsesful();
}
