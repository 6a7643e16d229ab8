// The JVM bridge test: a real JVM loads the game library and checks both
// directions. Native code calls each static host method with the right
// signature and arguments and gets the Java answers back; Java calls each
// native callback, with null strings and arrays too, and the running game
// reacts. Run with -Xcheck:jni so that a JNI misuse (a pending exception
// ignored, a wrong reference) fails loudly. Exits non-zero on any failure.
package net.upstairs.host.test;

import net.upstairs.host.AppActivity;
import net.upstairs.host.HostActivity;
import net.upstairs.host.HostSurfaceView;
import net.upstairs.host.NetworkChangeReceiver;

import java.util.Arrays;
import java.util.List;

public final class BridgeTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAIL: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    private static List<String> logged(Runnable action) {
        TestHooks.startLogCapture();
        action.run();
        return Arrays.asList(TestHooks.logLines());
    }

    private static boolean anyLineContains(List<String> lines, String fragment) {
        return lines.stream().anyMatch(line -> line.contains(fragment));
    }

    // The calls every run of callAllHostMethods makes, in order.
    private static final List<String> ALL_CALLS = List.of(
            "openURL(https://example.org/a b?c=ü)", "showAdMob()", "hideAdMob()", "rateApp()", "showFlurry()",
            "showFlurry2()", "isRewardedVideoAvailable()", "showRewardedVideo()", "isAdcolonyVideoAvailable()",
            "showAdcolonyVideo()", "noRewardVideoAds()", "fetchAd()", "isPromoVersion()", "playBackgroundMusic()",
            "stopBackgroundMusic()", "muteBackgroundMusic()", "unmuteBackgroundMusic()", "showShareDialog()",
            "shareResult(-7)", "add500CoinsNotification(500)", "canceladd500CoinsNotification()",
            "tryPlayAgainNotification()", "cancelTryPlayAgainNotification()", "showProgressDialog()",
            "hideProgressDialog()", "isLoggedIn()", "loginFacebook(true)", "loginFacebook(false)",
            "logoutFacebook()", "getMyFBID()", "sendRequest()", "checkRequest()", "sendInvite()",
            "giveKey(key к,2147483647)", "deleteRequestByID(18446744073709551615)", "getPhotoForLockUser(0)",
            "setMyScore(12,-3)", "getScores()", "checkInternetConnection()", "openURLWithFacebook()",
            "openURLWithTwitter()", "getLocalizationStr(LANGUAGE_ISO)", "getLocalizationStr(TITLE)",
            "getLocalizationStr(NO_SUCH_TEXT)", "showLeaderboards()", "updateTopScoreLeaderboard(100)");

    private static final String[] BOOLEAN_SERVICES = {"showFlurry", "isRewardedVideoAvailable", "showRewardedVideo",
            "isAdcolonyVideoAvailable", "showAdcolonyVideo", "isPromoVersion", "isLoggedIn"};

    private static List<String> expectedAnswers(RecordingHandler host) {
        String[] answers = new String[BOOLEAN_SERVICES.length + 4];
        for (int i = 0; i < BOOLEAN_SERVICES.length; i++) {
            String name = BOOLEAN_SERVICES[i];
            boolean value = host.answers.getOrDefault(name, false) && !name.equals(host.throwIn);
            answers[i] = name + "=" + value;
        }
        boolean stringsThrow = host.throwIn.equals("getLocalizationStr");
        answers[BOOLEAN_SERVICES.length] = "LANGUAGE_ISO=" + (stringsThrow ? "" : host.strings.get("LANGUAGE_ISO"));
        answers[BOOLEAN_SERVICES.length + 1] = "TITLE=" + (stringsThrow ? "" : host.strings.get("TITLE"));
        answers[BOOLEAN_SERVICES.length + 2] = "NO_SUCH_TEXT=";
        answers[BOOLEAN_SERVICES.length + 3] = "null key=";
        return Arrays.asList(answers);
    }

    // Native code reaches every static method, with its arguments, and the
    // Java answers (booleans, strings, null strings, exceptions) come back.
    private static void everyServiceReachesJava(RecordingHandler host) {
        host.strings.put("LANGUAGE_ISO", "RU");
        host.strings.put("TITLE", "Наверх");
        for (int round = 0; round < 4; round++) {
            host.calls.clear();
            for (int i = 0; i < BOOLEAN_SERVICES.length; i++)
                host.answers.put(BOOLEAN_SERVICES[i], round >= 2 || (i + round) % 2 == 0);
            host.throwIn = round == 2 ? "showRewardedVideo" : round == 3 ? "getLocalizationStr" : "";
            final String name = "round " + round;
            List<String> lines = logged(() -> {
                List<String> answers = Arrays.asList(TestHooks.callAllHostMethods());
                checkEquals(expectedAnswers(host), answers, "answers of " + name);
            });
            checkEquals(ALL_CALLS, host.calls, "calls of " + name);
            check(lines.contains("jni_loginFacebook"), "jni_loginFacebook is logged");
            check(anyLineContains(lines, "jni_openURL: null url"), "a null url is refused with a log line");
            check(anyLineContains(lines, "jni_giveKey: null text"), "a null text is refused with a log line");
            if (!host.throwIn.isEmpty())
                check(anyLineContains(lines, "Java exception in net/upstairs/host/HostActivity." + host.throwIn),
                      "an exception in " + host.throwIn + " is logged and cleared: " + lines);
        }
        host.throwIn = "";
    }

    // The audio engine's calls reach the host with the file the game's lookup
    // found ("tap.mp3" is shipped as tap.ogg), and the id the host gives an
    // effect is the one the game gets and stops it by. An id below 1, or an
    // exception, means nothing started: the game gets 0.
    private static void audioCallsReachJava(RecordingHandler host, String tap) {
        final Object[][] rounds = {
                // effectAnswer, throwIn, expected tap id, expected loop id
                {null, "", 9001, 9002}, {0, "", 0, 0}, {-4, "", 0, 0}, {null, "playEffect", 0, 0},
        };
        for (Object[] round : rounds) {
            host.calls.clear();
            host.nextEffectId = 9001;
            host.effectAnswer = (Integer) round[0];
            host.throwIn = (String) round[1];
            final String name = "audio round " + host.effectAnswer + " " + host.throwIn;
            List<String> lines = logged(() -> checkEquals(
                    List.of("tap=" + round[2], "loop=" + round[3]), Arrays.asList(TestHooks.callAllAudioMethods()),
                    "ids the game got in " + name));
            checkEquals(List.of("preloadEffect(" + tap + ")", "playEffect(" + tap + ",false,1.0,0.0,1.0)",
                                "playEffect(helicopter.mp3,true,1.5,-0.5,0.25)", "stopEffect(" + round[3] + ")",
                                "setEffectsVolume(0.5)", "pauseAllEffects()", "resumeAllEffects()",
                                "preloadMusic(music_zovor.mp3)", "playMusic(music_zovor.mp3,true)", "pauseMusic()",
                                "resumeMusic()", "setMusicVolume(0.25)", "stopMusic()", "unloadEffect(" + tap + ")",
                                "setEffectsVolume(1.0)", "setMusicVolume(1.0)"),
                        host.calls, "audio calls of " + name);
            if (!host.throwIn.isEmpty())
                check(anyLineContains(lines, "Java exception in net/upstairs/host/HostActivity.playEffect"),
                      "an exception in playEffect is logged and cleared: " + lines);
        }
        host.throwIn = "";
        host.effectAnswer = null;
    }

    private static void failedLookupsAreNeutral() {
        List<String> lines = logged(() -> checkEquals(
                List.of("noSuchMethod=false", "wrongSignature=", "noEnvironment=false"),
                Arrays.asList(TestHooks.callMissing()), "answers of failed lookups"));
        check(anyLineContains(lines, "static method net/upstairs/host/HostActivity.noSuchMethod()Z not found"),
              "a missing method is logged: " + lines);
        check(anyLineContains(lines, "class net/upstairs/host/NoSuchClass not found"),
              "a missing class is logged: " + lines);
        check(anyLineContains(lines, "HostActivity.getLocalizationStr(I)Ljava/lang/String; not found"),
              "a wrong signature is logged: " + lines);
        check(anyLineContains(lines, "no Java environment yet; net/upstairs/host/HostActivity.showFlurry"),
              "a call without environment is logged: " + lines);
    }

    private static void checkLog(Runnable callback, List<String> expected, String what) {
        checkEquals(expected, logged(callback), what);
    }

    // Null strings and arrays, and ids that are not 64-bit decimal numbers.
    private static void callbacksTakeNullsAndBadIds() {
        checkLog(() -> HostActivity.nativeReceiveMyFBID("18446744073709551615"),
                 List.of("USER NATIVE ID = 18446744073709551615"), "largest id");
        checkLog(() -> HostActivity.nativeReceiveMyFBID(null),
                 List.of("nativeReceiveMyFBID: no id (null); using 0", "USER NATIVE ID = 0"), "null id");
        String[][] badIds = {
                {"-1", "is not a decimal number"}, {"+5", "is not a decimal number"},
                {" 5", "is not a decimal number"}, {"", "is not a decimal number"},
                {"12x", "is not a 64-bit decimal number"}, {"18446744073709551616", "is not a 64-bit decimal number"},
        };
        for (String[] bad : badIds)
            checkLog(() -> HostActivity.nativeReceiveMyFBID(bad[0]),
                     List.of("nativeReceiveMyFBID: id \"" + bad[0] + "\" " + bad[1] + "; using 0",
                             "USER NATIVE ID = 0"),
                     "bad id \"" + bad[0] + "\"");
        checkLog(() -> HostActivity.nativeReceiveFriendPhoto(null, null, null, 4, -5, null),
                 List.of("nativeReceiveFriendPhoto: no id (null); using 0",
                         "USER NATIVE RECEIVE PHOTO = (null) = 0 = 4 = -5"), "friend photo of nulls");
        checkLog(() -> HostActivity.nativeReceiveFriendPhoto("42", new byte[] {1, 2}, "Анна", 1, 2, new byte[0]),
                 List.of("USER NATIVE RECEIVE PHOTO = Анна = 42 = 1 = 2"), "friend photo");
        checkLog(() -> HostActivity.nativeReceiveUserScore(null, 1, 2),
                 List.of("nativeReceiveUserScore: no id (null); using 0"), "user score of a null id");
        checkLog(() -> HostActivity.nativeReceiveUserScore("7", 1, 2), List.of(), "user score");
        checkLog(() -> {
            HostActivity.nativeLoginSuccessful();
            HostActivity.nativeSortFBUsers();
            HostActivity.nativeLoadingPhotosCompleted();
            HostActivity.nativeInternetStateChanged(true);
            new NetworkChangeReceiver().onNetworkChanged();
        }, List.of(), "callbacks without effect");
    }

    // Strings only a JVM makes: an unpaired surrogate and a NUL (both in
    // modified UTF-8), and one of millions of characters; log lines stay short.
    private static void callbacksTakeHugeAndMalformedStrings() {
        String huge = "7".repeat(4_000_000);
        String hugeName = "\u0436".repeat(2_000_000);
        List<String> lines = logged(() -> {
            HostActivity.nativeReceiveMyFBID(huge);
            HostActivity.nativeReceiveMyFBID("12\uD800");
            HostActivity.nativeReceiveMyFBID("1\u00002");
            HostActivity.nativeReceiveUserScore(huge, 1, 2);
            HostActivity.nativeReceiveFriendPhoto("5", null, hugeName, 1, 2, null);
            HostActivity.nativeReceiveFriendPhoto("5", null, "\uDC00\u0000x", 1, 2, null);
        });
        checkEquals(9, lines.size(), "two lines per bad id, one per score and photo");
        check(lines.stream().allMatch(line -> line.length() < 300), "every line stays short");
        check(lines.stream().filter(line -> line.equals("USER NATIVE ID = 0")).count() == 3, "bad ids read as 0");
        check(lines.contains("USER NATIVE RECEIVE PHOTO = " + "\u0436".repeat(100) + "... = 5 = 1 = 2"),
              "a huge name is cut at a character: " + lines);
    }

    // The GL thread is the one that made the first call; another thread's
    // calls that touch the game are refused while it lives, those that only
    // log are not.
    private static void callsFromAnotherThreadAreRefused() {
        List<String> lines = logged(() -> {
            Thread other = new Thread(() -> {
                HostActivity.nativeTick(1.0 / 60);
                HostActivity.nativeRewardSuccessfully();
                HostSurfaceView.nativeInMainMenu();
                HostActivity.nativeReceiveMyFBID("9");
            });
            other.start();
            try {
                other.join();
            } catch (InterruptedException e) {
                throw new IllegalStateException(e);
            }
        });
        for (String nativeName : List.of("nativeTick", "nativeRewardSuccessfully", "nativeInMainMenu"))
            check(lines.contains(nativeName + ": called off the GL thread; refused"),
                  nativeName + " from another thread is refused: " + lines);
        check(lines.contains("USER NATIVE ID = 9"), "a callback that only logs works from any thread");
    }

    private static void callbacksBeforeTheGameDoNothing(RecordingHandler host) {
        host.calls.clear();
        List<String> lines = logged(() -> {
            HostActivity.nativeRewardSuccessfully();
            HostActivity.nativeInterstitialDissmissed();
            HostActivity.nativeInterstitialDissmissedByClose();
            AppActivity.nativeGoogleLoginSuccsesful();
            check(!HostSurfaceView.nativeInMainMenu(), "no main menu before the game scene");
            HostActivity.nativePause();
            HostActivity.nativeResume();
            HostActivity.nativeCloseApp();
        });
        checkEquals(List.of(), host.calls, "host calls before the game scene");
        check(TestHooks.sceneState().startsWith("none"), "no game scene yet");
        check(lines.contains("nativePause: the game has not started; ignored"), "early pause is logged: " + lines);
        check(lines.contains("nativeCloseApp: the game has not started; ignored"), "early close is logged: " + lines);
        check(TestHooks.sceneState().contains("ending=false"), "an early close leaves the start to come working");
    }

    private static int field(String state, String name) {
        for (String part : state.split(" "))
            if (part.startsWith(name + "=")) return Integer.parseInt(part.substring(name.length() + 1));
        throw new IllegalArgumentException(name + " not in " + state);
    }

    private static void tick(double seconds) {
        for (int i = 0; i < Math.round(seconds * 60); i++) HostActivity.nativeTick(1.0 / 60);
    }

    // The frame of callbacksReachTheRunningGame, in pixels.
    private static final int FRAME_WIDTH = 1080, FRAME_HEIGHT = 1920;

    // A point of the view (design units, y down) in the frame's pixels, by
    // the show-all fit worked out here again: the design area scaled
    // uniformly to fit, centred, with the borders split evenly. Empty when
    // there is no point or no design size.
    private static float[] framePoint(float[] view) {
        final float[] design = TestHooks.designSize();
        if (view.length != 2 || design.length != 2) return new float[0];
        final float scale = Math.min(FRAME_WIDTH / design[0], FRAME_HEIGHT / design[1]);
        final float left = (FRAME_WIDTH - design[0] * scale) / 2, top = (FRAME_HEIGHT - design[1] * scale) / 2;
        return new float[] {left + view[0] * scale, top + view[1] * scale};
    }

    // The main menu's helicopter loop is started through the host, the game
    // keeps the host's id, and the play button stops the loop by that id.
    private static void helicopterLoopStopsByTheHostsId(RecordingHandler host) {
        host.calls.clear();
        host.nextEffectId = 7001;
        tick(13.5); // floor 1: the intro, then the helicopter lands and the menu fades in
        final int loop = host.calls.indexOf("playEffect(helicopter.mp3,true,1.0,0.0,1.0)");
        check(loop >= 0, "the helicopter loop is played through the host: " + host.calls);
        if (loop < 0) return;
        final long before = host.calls.subList(0, loop).stream().filter(c -> c.startsWith("playEffect(")).count();
        final int id = 7001 + (int) before;
        checkEquals(id, field(TestHooks.sceneState(), "loopingEffectId"), "the game keeps the host's id");

        // Pressed as an Android view reports a finger: in the frame's pixels.
        final float[] play = framePoint(TestHooks.menuPlayPoint());
        checkEquals(2, play.length, "the main menu has a play button");
        if (play.length != 2) return;
        HostActivity.nativeTouchInFrame(HostActivity.TOUCH_BEGAN, 5, play[0], play[1]);
        HostActivity.nativeTouchInFrame(HostActivity.TOUCH_ENDED, 5, play[0], play[1]);
        tick(0.1);
        check(host.calls.contains("stopEffect(" + id + ")"), "play stops the loop by the host's id: " + host.calls);
        checkEquals(-1, field(TestHooks.sceneState(), "loopingEffectId"), "no loop is kept after play");
    }

    // Start-up as an Android host runs it, then the callbacks reach the game scene.
    private static void callbacksReachTheRunningGame(RecordingHandler host, String tap) {
        final java.io.File data = new java.io.File(System.getProperty("java.io.tmpdir"),
                "upstairs-bridge-" + ProcessHandle.current().pid());
        // Deleted in the reverse order of these calls: the file, then its folder.
        data.deleteOnExit();
        new java.io.File(data, "settings.db").deleteOnExit();
        host.calls.clear();
        List<String> lines = logged(() -> {
            HostActivity.nativeSetDataDirectory(null);
            HostActivity.nativeAddResourcePath(null);
            HostActivity.nativeSetDataDirectory(data.getPath());
            HostActivity.nativeSetFrameSize(FRAME_WIDTH, FRAME_HEIGHT);
            HostActivity.nativeStart(new Object());
            tick(1.6);
        });
        check(lines.contains("nativeSetDataDirectory: no directory given; the settings stay in memory"),
              "a null data directory is logged: " + lines);
        check(lines.contains("nativeAddResourcePath: no directory given; ignored"),
              "a null resource path is logged: " + lines);
        check(new java.io.File(data, "settings.db").isFile(), "the settings file is in the data directory");
        check(lines.stream().anyMatch(line -> line.startsWith("D/main: ")), "one debug line under tag main");
        String state = TestHooks.sceneState();
        check(!state.startsWith("none"), "the game scene exists after 1.6 s: " + state);
        if (state.startsWith("none")) return;
        // The scene's sounds are loaded and switched on through the host.
        checkEquals(25L, host.calls.stream().filter(call -> call.startsWith("preloadEffect(")).count(),
                    "the 25 effects are preloaded through the host");
        check(host.calls.contains("preloadEffect(" + tap + ")"), "the host preloads the file found: " + host.calls);
        check(host.calls.contains("preloadMusic(music_zovor.mp3)"), "the music is preloaded: " + host.calls);
        check(host.calls.contains("setEffectsVolume(1.0)"), "the effects switch reaches the host: " + host.calls);

        check(HostSurfaceView.nativeInMainMenu(), "the back key finds the main menu");
        TestHooks.setSceneFlags(false, false, false);
        check(!HostSurfaceView.nativeInMainMenu(), "playing without a window is not the main menu");
        TestHooks.setSceneFlags(false, true, false);
        check(HostSurfaceView.nativeInMainMenu(), "a window over the floor counts as the menu");
        TestHooks.setSceneFlags(true, false, false);

        final int mines = field(state, "mines");
        final int stored = field(state, "stored");
        HostActivity.nativeRewardSuccessfully();
        state = TestHooks.sceneState();
        checkEquals(mines + 3, field(state, "mines"), "a rewarded video credits 3 mines");
        checkEquals(stored + 3, field(state, "stored"), "the credited mines are stored");

        TestHooks.setSceneFlags(true, false, true);
        HostActivity.nativeInterstitialDissmissed();
        check(TestHooks.sceneState().contains("inputBlocked=false"), "a dismissed interstitial unblocks input");
        TestHooks.setSceneFlags(true, false, true);
        HostActivity.nativeInterstitialDissmissedByClose();
        check(TestHooks.sceneState().contains("inputBlocked=false"), "a closed interstitial unblocks input");

        host.calls.clear();
        AppActivity.nativeGoogleLoginSuccsesful();
        check(host.calls.contains("updateTopScoreLeaderboard(" + field(state, "floor") + ")"),
              "the sign-in sends the floor to the leaderboard: " + host.calls);

        lines = logged(() -> {
            HostActivity.nativeTouch(HostActivity.TOUCH_BEGAN, 1, 320, 500);
            HostActivity.nativeTouch(HostActivity.TOUCH_MOVED, 1, 330, 520);
            HostActivity.nativeTouch(HostActivity.TOUCH_ENDED, 1, 330, 520);
            HostActivity.nativeTouch(9, 1, 0, 0);
            HostActivity.nativeTouch(HostActivity.TOUCH_BEGAN, 2, Float.NaN, 0);
            HostActivity.nativeTouchInFrame(9, 3, 0, 0);
            HostActivity.nativeTouchInFrame(HostActivity.TOUCH_BEGAN, 4, 0, Float.POSITIVE_INFINITY);
            HostActivity.nativeTick(Double.NaN);
            HostActivity.nativeTick(-1);
            HostActivity.nativeSetFrameSize(0, 100);
        });
        check(lines.contains("nativeTouch: unknown phase 9; ignored"), "an unknown phase is logged: " + lines);
        check(anyLineContains(lines, "nativeTouch: refusing touch 2"), "a NaN touch is refused: " + lines);
        check(lines.contains("nativeTouchInFrame: unknown phase 9; ignored"),
              "an unknown phase in pixels is logged: " + lines);
        check(anyLineContains(lines, "nativeTouchInFrame: refusing touch 4"),
              "an infinite touch in pixels is refused: " + lines);
        checkEquals(2L, lines.stream().filter(line -> line.startsWith("nativeTick: refusing")).count(),
                    "bad ticks are refused");
        check(lines.contains("nativeSetFrameSize: refusing a frame of 0 x 100"), "an empty frame is refused");

        helicopterLoopStopsByTheHostsId(host);

        host.calls.clear();
        HostActivity.nativePause();
        check(TestHooks.sceneState().contains("animating=false"), "pause stops the frame loop");
        HostActivity.nativeResume();
        check(TestHooks.sceneState().contains("animating=true"), "resume starts it again");
        checkEquals(List.of("pauseMusic()", "pauseAllEffects()", "resumeMusic()", "resumeAllEffects()"), host.calls,
                    "the sound pauses and resumes with the game");
    }

    private static void closingEndsTheGame() {
        HostActivity.nativeCloseApp();
        check(TestHooks.sceneState().contains("ending=true"), "closing ends the main loop");
    }

    // Runs `body` on a new thread, as a GLSurfaceView runs its renderer, and
    // waits until the thread has ended; a throw counts as a failure.
    private static void onNewThread(String name, Runnable body) {
        Thread thread = new Thread(() -> {
            try {
                body.run();
            } catch (Throwable e) {
                check(false, name + " threw " + e);
            }
        }, name);
        thread.start();
        joinQuietly(thread);
    }

    private static void joinQuietly(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    // Runs `body` on a new thread whose C library id is `id` (sameId) or is
    // not. The C library hands a new thread the stack, and so the id, of a
    // thread that ended before; threads that come out with the wrong id are
    // held until the body is done, so that each next try gets another stack.
    // The id of the thread that ran the body, or 0 when no try got one.
    private static long onThreadWithId(String name, long id, boolean sameId, Runnable body) {
        java.util.concurrent.CountDownLatch release = new java.util.concurrent.CountDownLatch(1);
        List<Thread> held = new java.util.ArrayList<>();
        long ran = 0;
        for (int attempt = 0; attempt < 64 && ran == 0; attempt++) {
            java.util.concurrent.SynchronousQueue<Long> told = new java.util.concurrent.SynchronousQueue<>();
            java.util.concurrent.atomic.AtomicBoolean chosen = new java.util.concurrent.atomic.AtomicBoolean();
            java.util.concurrent.CountDownLatch decided = new java.util.concurrent.CountDownLatch(1);
            Thread thread = new Thread(() -> {
                try {
                    told.put(TestHooks.threadId());
                    decided.await();
                    if (chosen.get()) body.run();
                    else release.await();
                } catch (InterruptedException e) {
                    throw new IllegalStateException(e);
                } catch (Throwable e) {
                    check(false, name + " threw " + e);
                }
            }, name);
            thread.start();
            long got;
            try {
                got = told.take();
            } catch (InterruptedException e) {
                throw new IllegalStateException(e);
            }
            chosen.set((got == id) == sameId);
            decided.countDown();
            if (chosen.get()) {
                joinQuietly(thread);
                ran = got;
            } else {
                held.add(thread);
            }
        }
        release.countDown();
        held.forEach(BridgeTest::joinQuietly);
        check(ran != 0, name + ": no new thread came out with " + (sameId ? "the id " : "an id other than ") + id);
        return ran;
    }

    // An activity made again in the same process: the new GL thread's first
    // frame size takes the game over once the old thread has ended, every
    // call then goes through the new thread's own Java environment (calls
    // to the host included), and a thread other than it is refused while it
    // lives. Returns the new thread's id.
    private static long aNewGlThreadTakesOver(RecordingHandler host, long previous, boolean sameId, int width) {
        final String name = sameId ? "a new GL thread with the id of the last" : "a new GL thread";
        return onThreadWithId(name, previous, sameId, () -> {
            final String before = TestHooks.sceneState();
            List<String> lines = logged(() -> {
                HostActivity.nativeSetFrameSize(width, 1920);
                tick(0.5);
            });
            check(lines.contains("nativeSetFrameSize: a new GL thread takes over"), name + " takes over: " + lines);
            String state = TestHooks.sceneState();
            checkEquals(width, field(state, "frameWidth"), name + ": its surface's frame");
            check(field(state, "timeMs") > field(before, "timeMs"), name + ": its ticks move the game");

            host.calls.clear();
            AppActivity.nativeGoogleLoginSuccsesful();
            check(host.calls.contains("updateTopScoreLeaderboard(" + field(state, "floor") + ")"),
                  name + ": the game's calls reach the host: " + host.calls);
            HostActivity.nativeRewardSuccessfully();
            checkEquals(field(state, "mines") + 3, field(TestHooks.sceneState(), "mines"),
                        name + ": the host's reports reach the game");

            List<String> refused = logged(() -> onNewThread("a stray thread", () -> {
                HostActivity.nativeSetFrameSize(100, 100);
                HostActivity.nativeTick(1.0 / 60);
            }));
            check(refused.contains("nativeSetFrameSize: called off the GL thread; refused")
                          && refused.contains("nativeTick: called off the GL thread; refused"),
                  name + ": another thread is refused while it lives: " + refused);
            checkEquals(width, field(TestHooks.sceneState(), "frameWidth"), name + ": the frame stays its own");
        });
    }

    // A resource folder holding only "tap.ogg", the form the pack ships the
    // game's "tap.mp3" in; the path the game's lookup should find.
    private static String shippedTapSound() {
        try {
            java.nio.file.Path folder = java.nio.file.Files.createTempDirectory("upstairs-sounds");
            java.nio.file.Path tap = java.nio.file.Files.write(folder.resolve("tap.ogg"), new byte[] {0});
            // Deleted in the reverse order of these calls: the file, then its folder.
            folder.toFile().deleteOnExit();
            tap.toFile().deleteOnExit();
            HostActivity.nativeAddResourcePath(folder.toString());
            return tap.toString();
        } catch (java.io.IOException e) {
            throw new IllegalStateException("cannot make the sound folder", e);
        }
    }

    public static void main(String[] args) {
        HostActivity.loadLibrary();
        RecordingHandler host = new RecordingHandler();
        HostActivity.setHandler(host);

        // The main thread never calls the game: like an activity's renderer,
        // each GL thread here is one the test starts, and it ends.
        final long[] firstThread = {0};
        onNewThread("the first GL thread", () -> {
            firstThread[0] = TestHooks.threadId();
            final String tap = shippedTapSound();
            callbacksBeforeTheGameDoNothing(host);
            callbacksTakeNullsAndBadIds();
            callbacksTakeHugeAndMalformedStrings();
            callsFromAnotherThreadAreRefused();
            everyServiceReachesJava(host);
            audioCallsReachJava(host, tap);
            failedLookupsAreNeutral();
            callbacksReachTheRunningGame(host, tap);
        });
        final long second = aNewGlThreadTakesOver(host, firstThread[0], true, 720);
        aNewGlThreadTakesOver(host, second, false, 1440);
        onNewThread("the last GL thread", () -> {
            HostActivity.nativeSetFrameSize(1080, 1920);
            closingEndsTheGame();
        });

        if (failures != 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("jvm bridge: all checks passed");
    }
}
