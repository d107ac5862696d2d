// Installs the interface layer into an engine: its component types and its event system.
#pragma once

namespace platform {

class Engine;

/// Layout rectangles, text, images, buttons, scroll views, layouts, event dispatch, animation.
void installUi(Engine& engine);

} // namespace platform
