// The library of objects that scenes are furnished with and that differences are made of.
// Every object is painted inside its box: centre (cx, cy), size w x h in reference units,
// outline and ground shadow included, so a difference sprite cut to the box holds all of it.
#pragma once

#include <array>

#include <cairo.h>

#include "color.h"
#include "draw.h"

namespace assetgen {

enum class Kind {
    // In the air or in space.
    Bird,
    Cloud,
    Balloon,
    Kite,
    Butterfly,
    Bee,
    Star,
    Planet,
    Rocket,
    Satellite,
    Ufo,
    Asteroid,
    Lantern,
    Snowflake,
    // In water.
    Fish,
    Jellyfish,
    Bubbles,
    Crab,
    Starfish,
    Shell,
    Coral,
    Seaweed,
    Chest,
    Sailboat,
    Buoy,
    // On the ground.
    Flower,
    Bush,
    Rock,
    Mushroom,
    Tree,
    Pine,
    Palm,
    Cactus,
    Sheep,
    Snowman,
    Penguin,
    Present,
    Umbrella,
    Ball,
    Bucket,
    Sandcastle,
    Tent,
    Campfire,
    Lamppost,
    Car,
    Hydrant,
    Gnome,
    WateringCan,
    PotPlant,
    Birdhouse,
    Crate,
    Barrel,
    House,
    Pyramid,
    Cat,
    Sunflower,
    Birch,
    Flag,
    // Indoors.
    Cup,
    Teapot,
    Jar,
    Fruit,
    Clock,
    Frame,
    Window,
    Sign,
    Candle,
    Bottle,
    // Animals.
    Cow,
    Rabbit,
    Pigeon,
    Owl,
    Fox,
    Deer,
    Camel,
    Snail,
    Duck,
    FishSchool,
    // Out of doors, made or grown.
    Fence,
    Bench,
    Bicycle,
    Mailbox,
    Towel,
    Deckchair,
    Log,
    Fern,
    HayBale,
    Sled,
    Igloo,
    Tumbleweed,
    Pot,
    Wheelbarrow,
    Anchor,
    Lifebuoy,
    Bollard,
    // In space.
    Station,
    Comet,
    Astronaut,
    Dome,
    // Indoors.
    Stove,
    Cupboard,
    Pan,
    Plate,
    Cake,
    Chair,
    Count
};

/// What may change between the two pictures.
enum Change : unsigned {
    kAdd = 1,      // absent from the lower picture, present on the upper one
    kRemove = 2,   // the other way round
    kRecolour = 4, // main colour differs
    kResize = 8,   // one copy is markedly smaller
    kReshape = 16, // another variant of the same object
};

struct Obj {
    Kind kind = Kind::Rock;
    double cx = 0, cy = 0, w = 40, h = 40; // Box, reference units.
    Color c1, c2;                          // Main and accent colours.
    int variant = 0;
    bool flip = false; // Mirrored left to right.
    double scale = 1;  // Painted at this fraction of the box (resized copies).
};

/// Paints an object around the origin inside [-W, W] x [-H, H] (half sizes, reference units).
using Painter = void (*)(cairo_t*, double W, double H, const Obj&, const Style&);

/// Which colours a kind may take when a difference recolours it or it must stand out.
enum class Hue {
    Any,          // Made things: any hue.
    Own,          // Animals, stone, snow, sky: darker, lighter or another of its own colours.
    Autumn,       // Leafy plants: the leaves turn autumn red, orange or gold.
    AutumnAccent, // The birch: its leaves (the accent colour) turn gold, the bark stays.
    RedBloom,     // The sunflower: its petals turn red.
};

/// How one of a kind's colours is chosen after the random pleasant colour every object draws
/// first: kept, fixed, one of a list, or drawn in hue, saturation and value.
struct ColourPick {
    enum class How { Keep, Fixed, OneOf, Hsv };
    How how = How::Keep;
    std::array<int, 7> hexes{}; // 0xRRGGBB: the fixed colour, or the list to pick from.
    int count = 0;
    Channel h = 0, s = 0, v = 0; // Hue in turns, saturation and value, each 0..1.
};

constexpr ColourPick fixed(int hex) {
    return {.how = ColourPick::How::Fixed, .hexes = {hex}, .count = 1};
}
/// Equal chances for each; list a colour twice to make it commoner.
template <class... Hex>
constexpr ColourPick oneOf(Hex... hex) {
    static_assert(sizeof...(hex) >= 2 && sizeof...(hex) <= 7);
    return {.how = ColourPick::How::OneOf, .hexes = {hex...}, .count = sizeof...(hex)};
}
constexpr ColourPick hsvIn(Channel h, Channel s, Channel v) {
    return {.how = ColourPick::How::Hsv, .h = h, .s = s, .v = v};
}

/// A kind's own colours: its main and accent colour.
struct Palette {
    ColourPick main = {}, accent = {};
    /// When both come out lighter than luma 0.65, the accent becomes this (0xRRGGBB), so the
    /// two stay apart; 0 for never.
    int paleAccent = 0;
};

/// Every fact about one kind of object, one row per kind in objects.cpp.
struct KindInfo {
    Kind kind;
    const char* name; // For the log: "bird added".
    double aspect;    // Natural width / height.
    int variants;     // Distinct shapes for kReshape.
    unsigned changes; // Allowed Change bits.
    bool grounded;    // Stands on something: resizes keep its foot in place.
    Painter paint;
    /// How big the kind is next to the others where a scene asks for a thing of some size:
    /// below 1 for small things (a mushroom, a cup), above 1 for big ones (a tree, a house).
    double lifeSize = 1;
    Hue hue = Hue::Any;
    Palette colours = {}; // Unset colours keep the random pleasant ones.
    int thinVariant = -1; // The shape used where a picture edge leaves little width; -1 any.
};

const KindInfo& kindInfo(Kind k);

void drawObject(cairo_t* cr, const Obj& o, const Style& st);

/// A pleasant main and accent colour for a kind, drawn from `rng`.
void defaultColours(Kind k, Rng& rng, Color& c1, Color& c2);

/// Colours for an object that must stand out from ground of mean luma `ground` (0..1): the
/// kind's own palette pushed away from the ground's lightness, further with each `attempt`
/// (0, 1, ...); kinds that may take any hue also try other hues from the third attempt on.
void contrastColours(Kind k, Rng& rng, int attempt, double ground, Color& c1, Color& c2);

} // namespace assetgen
