// Forwarding only: the host keeps the Facebook session and its state.
#include "platform/MFacebook.h"

#include "platform/HostServices.h"

// The setters below are static and have no object of their own, so they reach the slots through
// this call. The instance is built during the first call, which means a callback can be registered
// at any time without calling init first.
MFacebook* MFacebook::sharedInstance()
{
    static MFacebook instance;
    return &instance;
}

void MFacebook::init() {}

// Any nonzero flag, negative ones included, reaches the host as true.
void MFacebook::logIn(int flag) { jni_loginFacebook(flag != 0); }
void MFacebook::logOut() { jni_logoutFacebook(); }
bool MFacebook::isLogedIn() { return jni_isLoggedIn(); }
// Returns no id: the host reports it later through a callback, so the slot for it should be filled
// before this call.
void MFacebook::getMYFBID() { jni_getMYFBID(); }
void MFacebook::sendRequest() { jni_sendRequest(); }
void MFacebook::checkRequest() { jni_checkRequest(); }
void MFacebook::sendInvite() { jni_sendInvite(); }
void MFacebook::giveKey(const char* text, int number) { jni_giveKey(text, number); }
void MFacebook::deleteRequestByID(unsigned long long id) { jni_deleteRequestByID(id); }
void MFacebook::setMyScore(int first, int second) { jni_setMyScore(first, second); }
void MFacebook::getScores() { jni_getScores(); }
void MFacebook::getPhotoForLockUser(unsigned long long id) { jni_getPhotoForLockUser(id); }
void MFacebook::shareResult(int result) { jni_shareResult(result); }
void MFacebook::checkInternetConnection() { jni_checkInternetConnection(); }

// Each setter overwrites its slot, so an event has one receiver at most and the latest
// registration wins; passing null empties the slot again. The slots hold plain function pointers,
// so a lambda fits only if it captures nothing.
void MFacebook::setLoginSuccessfulDelegate(Notify callback) { sharedInstance()->delegates_.loginSuccessful = callback; }
void MFacebook::setSortUsersDelegate(Notify callback) { sharedInstance()->delegates_.sortUsers = callback; }
void MFacebook::setRecieveFriendPhotoDelegate(UserPhoto callback)
{
    sharedInstance()->delegates_.recieveFriendPhoto = callback;
}
void MFacebook::setRecieveUserScoreDelegate(UserScore callback)
{
    sharedInstance()->delegates_.recieveUserScore = callback;
}
// This slot, the one for the player's own id and the one for the lock user's photo share one
// callback type, so the compiler will not notice if two of them are mixed up.
void MFacebook::setRecieveRequestDelegate(UserId callback) { sharedInstance()->delegates_.recieveRequest = callback; }
void MFacebook::setRecieveMyIdDelegate(UserId callback) { sharedInstance()->delegates_.recieveMyId = callback; }
void MFacebook::setRequestSentSuccessfullyDelegate(Notify callback)
{
    sharedInstance()->delegates_.requestSentSuccessfully = callback;
}
void MFacebook::setRequestSentWithErrorDelegate(Notify callback)
{
    sharedInstance()->delegates_.requestSentWithError = callback;
}
void MFacebook::setRecieveLockUserPhotoDelegate(UserId callback)
{
    sharedInstance()->delegates_.recieveLockUserPhoto = callback;
}
void MFacebook::setInternetConnectedDelegate(Flag callback)
{
    sharedInstance()->delegates_.internetConnected = callback;
}
// Takes the same callback type as the internet slot above; only the setter's name keeps the two
// apart.
void MFacebook::setPurchaseEndedDelegate(Flag callback) { sharedInstance()->delegates_.purchaseEnded = callback; }
void MFacebook::setDidCompleteRewardedVideoDelegate(Amount callback)
{
    sharedInstance()->delegates_.didCompleteRewardedVideo = callback;
}
void MFacebook::setRewardedVideoFailedToLoadDelegate(Notify callback)
{
    sharedInstance()->delegates_.rewardedVideoFailedToLoad = callback;
}
