// An existing file, cut at pairs of marker lines so that generated text can take the place of what was between them.
#pragma once

#include "basekit/codegen/SourceText.h"

#include <optional>
#include <string>
#include <vector>

class PartialFileApply {
public:
    struct Piece {
        std::string bytes;
        std::optional<SourceText> insertion; // follows the bytes
    };

    explicit PartialFileApply(const std::wstring& fileName);

    bool isLoaded() const { return !m_pieces.empty(); }
    const std::vector<Piece>& pieces() const { return m_pieces; }

    // False when no piece has two lines with the mark-up.
    [[nodiscard]] bool apply(const std::wstring& markUp, SourceText insertion);

private:
    std::vector<Piece> m_pieces;
};
