#pragma once
// Typed field access for the game's JSON assets. Every failure throws engine::AssetError whose
// message names the file and the field, so the program can print it as it is and exit.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_error.h"
#include "game/core/value_range.h"

namespace game {

class AssetReader {
  public:
    // `file` is what messages call the asset (its path under the assets folder).
    AssetReader(const nlohmann::json& root, std::string file);

    // A number outside `range` fails with "must be from <min> to <max> (got <value>)".
    float Float(std::string_view field, Range range) const;
    int Int(std::string_view field, Range range) const;
    bool Bool(std::string_view field) const;
    std::string String(std::string_view field) const;
    std::vector<std::string> StringList(std::string_view field) const;
    // The raw member, for fields with a structure of their own.
    const nlohmann::json& Member(std::string_view field) const;
    // A number found inside `field` (an element of its array, say) as a float, or Fail naming it.
    float FloatValue(const nlohmann::json& value, std::string_view field, Range range) const;

    // Throws "<file>: field `<field>`: <what>".
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const;
    const std::string& file() const { return file_; }

  private:
    void CheckRange(std::string_view field, double value, Range range) const;

    const nlohmann::json& root_;
    std::string file_;
};

}  // namespace game
