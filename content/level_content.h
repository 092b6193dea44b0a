#pragma once
// Level content as data: the piece templates of the catalogue (assets/levels/<name>.json) and the
// level slots of the game scene (assets/levels/slots.json). Everything is checked on load; a
// problem throws engine::AssetError naming the file and what is wrong.
//
// Pieces are authored in their own frame along +Z, from z = 0 to z = length; x is sideways and y
// up, with the floor's top at y = 0.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content {

enum class PieceKind { Start, Middle, End };

struct PieceObject {
    // Glass is a floor drawn as a breakable pane (content/dressing/glass_floor.h).
    enum class Type { Floor, Wall, EndWall, Coin, Gate, Exit, Stop, Cannon, Target, Glass };
    Type type = Type::Floor;
    engine::Vec3 position{0};
    engine::Vec3 size{1};  // box objects; a coin's diameter in x
    float value = 0;       // coin: coins; gate: followers added (> 0) or removed; target: multiplier
    engine::Color color{1, 1, 1, 1};  // a target's "_MainCol"
    bool snapToFloor = false;
};

struct PieceData {
    std::string name;
    std::string file;  // as messages name it
    PieceKind kind = PieceKind::Middle;
    float length = 0;
    std::vector<PieceObject> objects;

    const PieceObject* Find(PieceObject::Type type) const;
};

struct SlotData {
    std::string name;
    engine::Vec3 position{0};
    float yaw = 0;                     // degrees about +Y; the course runs towards the slot's back
    std::vector<engine::Vec3> spawns;  // relative to the slot's position, world axes
    engine::Vec3 cameraFocus{0};       // likewise
};

PieceData ParsePiece(const nlohmann::json& json, std::string_view name, std::string_view file,
                     PieceKind kind);
// Reads assets/levels/<name>.json.
PieceData LoadPiece(std::string_view name, PieceKind kind);

std::vector<SlotData> ParseSlots(const nlohmann::json& json, std::string_view file, int runnerCount);
std::vector<SlotData> LoadSlots(int runnerCount);

// Every piece the catalogue names, by list; also checks that the catalogue holds at least
// numberOfPiecesForLevel middle pieces (level 1 plays them in order).
struct Catalogue {
    std::vector<PieceData> starts, middles, ends;
};
Catalogue LoadCatalogue();

}  // namespace content
