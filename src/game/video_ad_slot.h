// What level play needs of the rewarded video slot on the scene object "VidAds": its advert
// object, whose loaded state the advert dialog's accept button asks for, and its load and show.
// The slot lives in the adverts library, which sits above level play; level play reaches it
// only through this interface.
#pragma once

namespace platform {
class RewardedAd;
}

class VideoAdSlot {
public:
    /// The slot's rewarded advert (`vidAds`); null before the slot has started.
    virtual const platform::RewardedAd* video() const = 0;
    virtual void LoadAds() = 0;
    virtual void ShowAds() = 0;

protected:
    ~VideoAdSlot() = default;
};
