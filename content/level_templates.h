#pragma once
// Registers every piece of the catalogue as an object template: a LevelPiece root with floor and
// wall boxes, coins and gates (tag "Collectable"), the exit ("Exit"), the cannon's stop marker
// ("Stop"), the cannon, the multiplier targets ("Multiplier") and the end wall. What they look
// like is content/look/piece_look.h.

#include "content/level_content.h"

namespace content {

// Physics layers the pieces use; the layer manager's masks are built from them.
struct Layers {
    static int Floor();
    static int Walls();
    static int Collectable();
    static int Goal();
};

void RegisterPieceTemplate(const PieceData& piece);
void RegisterPieceTemplates(const Catalogue& catalogue);

}  // namespace content
