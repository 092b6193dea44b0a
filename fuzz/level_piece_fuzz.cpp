// Tests: content/level_content.cpp
// Level content (assets/levels/*.json): the first byte picks a start, middle or end piece, or the
// level slots; the rest is the file.

#include "content/level_content.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pick = data[0] % 4;
    return fuzz::Refusable([&] {
        const nlohmann::json json = engine::ParseJson(fuzz::Text(data + 1, size - 1));
        if (pick == 3)
            content::ParseSlots(json, "levels/slots.json", 3);
        else
            content::ParsePiece(json, "Piece", "levels/Piece.json", static_cast<content::PieceKind>(pick));
    });
}
