// The game's face of the host's Facebook services: forwarding operations
// and one callback slot per event the host may report.
//
// One instance exists per run, created on first use and never destroyed; it
// only holds the slots. Every operation is static and works on that
// instance, so `MFacebook::logOut()` and `MFacebook::sharedInstance()->logOut()`
// are the same call. An unset slot is null.
#pragma once

class MFacebook {
public:
    using Notify = void (*)();
    using UserPhoto = void (*)(unsigned long long id, const char* name);
    using UserScore = void (*)(unsigned long long id, int first, int second);
    using UserId = void (*)(unsigned long long id);
    using Flag = void (*)(bool on);
    using Amount = void (*)(int amount);

    // The slots, in the order the events are listed for the host.
    struct Delegates {
        Notify loginSuccessful = nullptr;
        Notify sortUsers = nullptr;
        UserPhoto recieveFriendPhoto = nullptr;
        UserScore recieveUserScore = nullptr;
        UserId recieveRequest = nullptr;
        UserId recieveMyId = nullptr;
        Notify requestSentSuccessfully = nullptr;
        Notify requestSentWithError = nullptr;
        UserId recieveLockUserPhoto = nullptr;
        Flag internetConnected = nullptr;
        Flag purchaseEnded = nullptr;
        Amount didCompleteRewardedVideo = nullptr;
        Notify rewardedVideoFailedToLoad = nullptr;
    };

    static MFacebook* sharedInstance();
    // Nothing to prepare: the host owns the session.
    static void init();

    static void logIn(int flag);
    static void logOut();
    static bool isLogedIn();
    static void getMYFBID();
    static void sendRequest();
    static void checkRequest();
    static void sendInvite();
    static void giveKey(const char* text, int number);
    static void deleteRequestByID(unsigned long long id);
    static void setMyScore(int first, int second);
    static void getScores();
    static void getPhotoForLockUser(unsigned long long id);
    static void shareResult(int result);
    static void checkInternetConnection();

    static void setLoginSuccessfulDelegate(Notify callback);
    static void setSortUsersDelegate(Notify callback);
    static void setRecieveFriendPhotoDelegate(UserPhoto callback);
    static void setRecieveUserScoreDelegate(UserScore callback);
    static void setRecieveRequestDelegate(UserId callback);
    static void setRecieveMyIdDelegate(UserId callback);
    static void setRequestSentSuccessfullyDelegate(Notify callback);
    static void setRequestSentWithErrorDelegate(Notify callback);
    static void setRecieveLockUserPhotoDelegate(UserId callback);
    static void setInternetConnectedDelegate(Flag callback);
    static void setPurchaseEndedDelegate(Flag callback);
    static void setDidCompleteRewardedVideoDelegate(Amount callback);
    static void setRewardedVideoFailedToLoadDelegate(Notify callback);

    const Delegates& delegates() const { return delegates_; }

private:
    MFacebook() = default;
    Delegates delegates_;
};
