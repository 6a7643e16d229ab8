// Told by the platform when connectivity changes; passes the news on.
package net.upstairs.host;

public class NetworkChangeReceiver {
    public static native void nativeCheckInternetConnection();

    public void onNetworkChanged() {
        nativeCheckInternetConnection();
    }
}
