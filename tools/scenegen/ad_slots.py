"""The advert slots: one object per slot at the root of the scene, named like its class. The
banner's slot keeps itself (and the banner) across reloads; the others come fresh with every
load of the scene."""

from scene_dsl import comp, obj

SLOTS = ("RewAds", "FullAds", "VidAds", "BannerShow")


def slots():
    return [obj(name, comp(name)) for name in SLOTS]
