#include "platform/draw/layers.h"

#include <cstddef>
#include <vector>

#include "platform/draw/occlusion.h"
#include "platform/draw/pixel_boxes.h"

namespace platform {

namespace {

using namespace pixel_boxes;

// A layer smaller than this share of the screen saves too few pixels for a picture of its own.
// Small, as culling has cut a bar into pieces around the opaque buttons on it, each one a layer.
constexpr long long kMinLayerShare = 1024;

// A bar that may be kept as a layer. Not an ambient one (the sky's clouds): it moves on its own,
// and each of its moves would cut the command under it anew, changing the clips of a command
// at rest, which FrameGate draws at once rather than at the ambient rate.
bool translucentBar(const DrawCommand& c) {
    return c.layer == DrawCommand::Layer::None && c.disc.none() && !c.opaque.whole() && !c.ambient;
}

DrawCommand withoutClip(DrawCommand c) {
    c.clip = {};
    return c;
}

} // namespace

void markLayers(DrawList& list) {
    const long long least = static_cast<long long>(list.width) * list.height / kMinLayerShare + 1;
    std::vector<DrawCommand>& commands = list.commands;
    std::vector<Box> pieces;
    for (std::size_t t = 0; t < commands.size(); ++t) {
        if (!translucentBar(commands[t]))
            continue;
        const PixelBox layerBox = touchedPixels(commands[t]);
        const Box box = boxOf(layerBox);
        if (area(box) < least)
            continue;
        // The last command before it that touches its box must paint all of the box opaque.
        std::size_t o = t;
        while (o > 0 && empty(meet(boxOf(touchedPixels(commands[o - 1])), box)))
            --o;
        if (o == 0)
            continue;
        --o;
        const DrawCommand& under = commands[o];
        if (under.layer != DrawCommand::Layer::None || !under.disc.none() ||
            !contains(boxOf(opaquePixels(under)), box))
            continue;
        DrawCommand copy = under;
        const Box underClip = boxOf(under.clip);
        copy.clip = layerBox;
        copy.layer = DrawCommand::Layer::Under;
        copy.layerBox = layerBox;
        commands[t].layer = DrawCommand::Layer::Over;
        commands[t].layerBox = layerBox;
        commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(t), copy);
        // The opaque command keeps what lies around the box.
        pieces.clear();
        subtract(underClip, box, pieces);
        const Box touched = boxOf(touchedPixels(commands[o]));
        std::vector<DrawCommand> rest;
        for (const Box& p : pieces) {
            if (empty(meet(p, touched)))
                continue;
            DrawCommand piece = commands[o];
            piece.clip = pixelBoxOf(p);
            rest.push_back(piece);
        }
        commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(o));
        commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(o), rest.begin(),
                        rest.end());
        t = t + rest.size(); // The translucent command, after its copy and the pieces.
    }
}

bool sameLayer(const DrawCommand& under, const DrawCommand& over, const DrawCommand& otherUnder,
               const DrawCommand& otherOver) {
    return under.layerBox == otherUnder.layerBox && withoutClip(under) == withoutClip(otherUnder) &&
           withoutClip(over) == withoutClip(otherOver);
}

} // namespace platform
