/*
 * Turns level JSON into plain structs and gives up at the first fault, so a caller never receives
 * a half-read piece or slot list. LoadCatalogue walks the three name lists, LoadPiece fetches the
 * JSON for one name, and ParsePiece checks it object by object and then as a whole. The Parse
 * functions work on JSON already in memory; the Load functions add the lookup. Whether a piece is
 * a start, middle or end comes from the list that names it, not from its file.
 */
#include "content/level_content.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/asset_error.h"
#include "engine/core/resources.h"
#include "game/core/asset_reader.h"
#include "game/core/game_parameters.h"
#include "game/core/prefabs_manager.h"

namespace content {

namespace {

using Type = PieceObject::Type;

// Pairs the spelling used in piece files with the enum value.
struct TypeName {
    const char* name;
    Type type;
};
// ParseObject searches this by name, so the order is free, but a type without an entry here cannot
// be used in a piece file.
constexpr TypeName kTypes[] = {{"floor", Type::Floor}, {"wall", Type::Wall},     {"endWall", Type::EndWall},
                               {"coin", Type::Coin},   {"gate", Type::Gate},     {"exit", Type::Exit},
                               {"stop", Type::Stop},   {"cannon", Type::Cannon}, {"target", Type::Target},
                               {"glass", Type::Glass}};

// Within a piece (its own frame) and within the world: far enough for any course, near enough
// that a float still places things to a hundredth of a unit.
constexpr game::Range kInPiece{-1000, 1000};
constexpr game::Range kInWorld{-10000, 10000};
// Sides start above zero because Overlap adds half sizes, which only makes sense for boxes with
// real extent.
constexpr game::Range kSide{0.01, 1000};
// Every object is a body, a collider and draws; the shipped pieces hold up to 25, and a level of
// 20,000 coins took close to a minute of frames.
constexpr game::Range kObjectCount{1, 200};

// For faults of the piece as a whole, which no single field's reader can report.
[[noreturn]] void Fail(std::string_view file, std::string_view what) {
    throw engine::AssetError(fmt::format("{}: {}", file, what));
}

// The range applies to each component. The array and size tests come first in the condition, so
// the elements are only indexed once they are known to exist.
engine::Vec3 ReadVec3(const game::AssetReader& in, std::string_view field, game::Range range) {
    const nlohmann::json& v = in.Member(field);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        in.Fail(field, "expected [x, y, z]");
    return {in.FloatValue(v[0], field, range), in.FloatValue(v[1], field, range),
            in.FloatValue(v[2], field, range)};
}

// Alpha may be left out and is then opaque: [1, 0.5, 0] gives {1, 0.5, 0, 1}.
engine::Color ReadColor(const game::AssetReader& in, std::string_view field) {
    const nlohmann::json& v = in.Member(field);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        in.Fail(field, "expected [r, g, b] or [r, g, b, a]");
    for (const auto& c : v)
        if (!c.is_number()) in.Fail(field, "expected numbers");
    constexpr game::Range kChannel{0, 1};
    return {in.FloatValue(v[0], field, kChannel), in.FloatValue(v[1], field, kChannel),
            in.FloatValue(v[2], field, kChannel),
            v.size() == 4 ? in.FloatValue(v[3], field, kChannel) : 1.0f};
}

// The type is settled first because it decides which other fields are read. A field the type does
// not use is not looked at, so a "value" on a wall leaves o.value at 0.
PieceObject ParseObject(const nlohmann::json& json, const std::string& where) {
    const game::AssetReader in(json, where);
    PieceObject o;
    const std::string type = in.String("type");
    const TypeName* found = nullptr;
    for (const auto& t : kTypes)
        if (type == t.name) found = &t;
    if (!found) in.Fail("type", fmt::format("unknown object type \"{}\"", type));
    o.type = found->type;
    o.position = ReadVec3(in, "position", kInPiece);
    if (o.type == Type::Coin) {
        // A coin's size is one number, its diameter, copied to all three axes; without the field
        // it is 1.
        o.size = engine::Vec3(json.contains("size") ? in.Float("size", {0.1, 10}) : 1.0f);
        // Counts are read as whole numbers but stored as float, since targets share the field and
        // may hold fractions. Numbers this small are exact in a float, so Build gets the same
        // count back when it casts to int.
        o.value = static_cast<float>(json.contains("value") ? in.Int("value", {0, 1000}) : 1);
        o.snapToFloor = json.contains("snapToFloor") && in.Bool("snapToFloor");
    } else if (o.type != Type::Cannon) {
        // A cannon is the one type left without a size of its own: it keeps the default, and Build
        // uses only its position.
        o.size = ReadVec3(in, "size", kSide);
    }
    // Each follower a gate adds or takes is an object made or destroyed at once.
    if (o.type == Type::Gate) o.value = static_cast<float>(in.Int("value", {-100, 100}));
    if (o.type == Type::Target) {
        // Below 1 a multiplier would shrink the reward.
        o.value = in.Float("value", {1, 100});
        o.color = ReadColor(in, "color");
    }
    return o;
}

// Boxes that share some volume, not merely a face.
bool Overlap(const PieceObject& a, const PieceObject& b) {
    // Positions are box centres, so on each axis this is the distance between centres less the two
    // half sizes. Glass 4 long at z = 12 and floor 10 long at z = 5 give 7 - 7 = 0: they touch and
    // pass. At z = 11 the result is -1, an overlap if x and y are negative too. The small
    // tolerance keeps float rounding from turning a shared face into an overlap.
    const engine::Vec3 gap = glm::abs(a.position - b.position) - (a.size + b.size) * 0.5f;
    return gap.x < -1e-4f && gap.y < -1e-4f && gap.z < -1e-4f;
}

}  // namespace

// Gives the first match in file order, or null. The pointer goes into `objects`, so it is lost
// when that vector grows or is destroyed.
const PieceObject* PieceData::Find(PieceObject::Type type) const {
    for (const auto& o : objects)
        if (o.type == type) return &o;
    return nullptr;
}

// Single fields are checked before the rules about the piece as a whole, because those rules
// search the objects already parsed.
PieceData ParsePiece(const nlohmann::json& json, std::string_view name, std::string_view file,
                     PieceKind kind) {
    const game::AssetReader in(json, std::string(file));
    PieceData piece;
    piece.name = std::string(name);
    piece.file = std::string(file);
    piece.kind = kind;
    // Tested ahead of the read below so that the message can say what the length is for.
    if (!json.contains("length")) in.Fail("length", "missing: a piece must say how far the next one starts");
    // The scenery along a piece grows with its length.
    piece.length = in.Float("length", {1, 500});
    const nlohmann::json& objects = in.Member("objects");
    if (!objects.is_array()) in.Fail("objects", "expected an array");
    // Counted before the loop, so an oversized list is refused without parsing its objects: 200
    // pass, 201 do not.
    if (!kObjectCount.Contains(static_cast<double>(objects.size())))
        in.Fail("objects", fmt::format("must be from {} to {} objects (got {})", kObjectCount.min,
                                       kObjectCount.max, objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        piece.objects.push_back(ParseObject(objects[i], fmt::format("{}: objects[{}]", file, i)));
    // Glass does not count here: a piece made of panes alone is refused.
    if (!piece.Find(Type::Floor)) Fail(file, "the piece has no floor");
    // A floor drawn over a pane would hide it: the glass stands in for the floor where it lies.
    for (size_t g = 0; g < piece.objects.size(); ++g) {
        if (piece.objects[g].type != Type::Glass) continue;
        for (size_t f = 0; f < piece.objects.size(); ++f)
            if (piece.objects[f].type == Type::Floor && Overlap(piece.objects[g], piece.objects[f]))
                Fail(file,
                     fmt::format("objects[{}]: the glass overlaps the floor objects[{}]; split the floor "
                                 "around it",
                                 g, f));
    }
    const bool end = kind == PieceKind::End;
    // Walls are not in this list because a piece of any kind may have them; an end piece is merely
    // obliged to.
    for (Type only : {Type::Exit, Type::Stop, Type::Cannon, Type::Target, Type::EndWall})
        if (!end && piece.Find(only))
            Fail(file, "exit, cannon, stop, targets and end wall belong on end pieces");
    if (end) {
        if (!piece.Find(Type::Exit)) Fail(file, "an end piece needs an exit");
        if (!piece.Find(Type::Cannon)) Fail(file, "an end piece needs a cannon");
        if (!piece.Find(Type::Stop)) Fail(file, "an end piece needs the cannon's stop marker");
        if (!piece.Find(Type::EndWall)) Fail(file, "an end piece needs an end wall");
        if (!piece.Find(Type::Target)) Fail(file, "an end piece needs multiplier targets");
        if (!piece.Find(Type::Wall)) Fail(file, "an end piece needs side walls for the flight");
    }
    return piece;
}

PieceData LoadPiece(std::string_view name, PieceKind kind) {
    // LoadJson takes the path without its extension; `file` below is the same path as messages
    // show it.
    const std::string relative = fmt::format("levels/{}", name);
    const std::string file = fmt::format("levels/{}.json", name);
    nlohmann::json json;
    try {
        json = engine::Resources::LoadJson(relative);
    } catch (const engine::MissingAssetError& e) {
        // A piece that is there but broken says so itself, naming its file and the cause.
        throw engine::AssetError(fmt::format("{}: unknown piece template \"{}\" ({})", file, name, e.what()));
    }
    return ParsePiece(json, name, file, kind);
}

std::vector<SlotData> ParseSlots(const nlohmann::json& json, std::string_view file, int runnerCount) {
    const game::AssetReader in(json, std::string(file));
    const nlohmann::json& list = in.Member("slots");
    if (!list.is_array() || list.empty()) in.Fail("slots", "expected a non-empty array of level slots");
    std::vector<SlotData> slots;
    for (size_t i = 0; i < list.size(); ++i) {
        const game::AssetReader s(list[i], fmt::format("{}: slots[{}]", file, i));
        SlotData slot;
        slot.name = s.String("name");
        slot.position = ReadVec3(s, "position", kInWorld);
        slot.yaw = s.Float("yaw", {-360, 360});
        const nlohmann::json& spawns = s.Member("spawns");
        if (!spawns.is_array()) s.Fail("spawns", "expected an array of [x, y, z]");
        for (size_t k = 0; k < spawns.size(); ++k) {
            // A spawn is a bare array, while ReadVec3 looks up a named member, so each one is
            // wrapped in an object with the single key "p". The reader's own name carries the
            // index, so a message still points at the right spawn.
            const nlohmann::json holder = {{"p", spawns[k]}};
            slot.spawns.push_back(ReadVec3(
                game::AssetReader(holder, fmt::format("{}: spawns[{}]", s.file(), k)), "p", kInPiece));
        }
        // One spawn is required even for a runner count of 0; with 3 runners, 2 spawns fail and 3
        // or more pass.
        if (static_cast<int>(slot.spawns.size()) < std::max(runnerCount, 1))
            s.Fail("spawns", fmt::format("{} spawn points for {} runners", slot.spawns.size(), runnerCount));
        slot.cameraFocus = ReadVec3(s, "cameraFocus", kInPiece);
        slots.push_back(std::move(slot));
    }
    return slots;
}

std::vector<SlotData> LoadSlots(int runnerCount) {
    return ParseSlots(engine::Resources::LoadJson("levels/slots"), "levels/slots.json", runnerCount);
}

// A name listed as both middle and end cannot load: with an exit the file fails as a middle piece,
// without one it fails as an end.
Catalogue LoadCatalogue() {
    const game::PrefabsManager& prefabs = game::PrefabsManager::Instance();
    Catalogue c;
    for (const auto& n : prefabs.levelStartPieces) c.starts.push_back(LoadPiece(n, PieceKind::Start));
    for (const auto& n : prefabs.levelPieces) c.middles.push_back(LoadPiece(n, PieceKind::Middle));
    for (const auto& n : prefabs.levelEndPieces) c.ends.push_back(LoadPiece(n, PieceKind::End));
    // Only middle pieces are counted: with 5 needed, 5 pass and 4 throw.
    const int needed = game::GameParameters::Instance().numberOfPiecesForLevel;
    if (static_cast<int>(c.middles.size()) < needed)
        throw engine::AssetError(fmt::format(
            "PrefabsManager.json: field `levelPieces`: {} middle pieces, but numberOfPiecesForLevel is {}",
            c.middles.size(), needed));
    return c;
}

}  // namespace content
