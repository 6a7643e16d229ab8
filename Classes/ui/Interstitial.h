// Advertisement pacing shared by the scene's occasions (a floor cleared or
// lost): which advertisement, video offer or rate prompt an occasion shows.
#pragma once

// Counts the occasions on floors 20 and above that reach the showing stage;
// −1 at start, kept for the process and never stored. With extras open, a
// multiple of 8 prefers the AdColony video, another multiple of 3 the
// rewarded-video offer.
extern int interstitialRotation;
