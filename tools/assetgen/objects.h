// The library of objects that scenes are furnished with and that differences are made of.
// Every object is painted inside its box: centre (cx, cy), size w x h in reference units,
// outline and ground shadow included, so a difference sprite cut to the box holds all of it.
#pragma once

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

struct KindInfo {
    const char* name;
    double aspect;    // Natural width / height.
    int variants;     // Distinct shapes for kReshape.
    unsigned changes; // Allowed Change bits.
    bool grounded;    // Stands on something: resizes keep its foot in place.
};

const KindInfo& kindInfo(Kind k);

/// How big a kind is next to the others where a scene asks for a thing of some size: below 1
/// for small things (a mushroom, a cup), above 1 for big ones (a tree, a house).
double lifeSize(Kind k);

struct Obj {
    Kind kind = Kind::Rock;
    double cx = 0, cy = 0, w = 40, h = 40; // Box, reference units.
    Color c1, c2;                          // Main and accent colours.
    int variant = 0;
    bool flip = false; // Mirrored left to right.
    double scale = 1;  // Painted at this fraction of the box (resized copies).
};

void drawObject(cairo_t* cr, const Obj& o, const Style& st);

/// A pleasant main and accent colour for a kind, drawn from `rng`.
void defaultColours(Kind k, Rng& rng, Color& c1, Color& c2);

/// False for things whose colour nature decides (plants, animals, stone, snow, sky): they may
/// turn darker or lighter or take another of their own colours, but never any hue.
bool anyHue(Kind k);

/// Colours for an object that must stand out from ground of mean luma `ground` (0..1): the
/// kind's own palette pushed away from the ground's lightness, further with each `attempt`
/// (0, 1, ...); kinds that may take any hue also try other hues from the third attempt on.
void contrastColours(Kind k, Rng& rng, int attempt, double ground, Color& c1, Color& c2);

} // namespace assetgen
