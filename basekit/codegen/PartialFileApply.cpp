/*
 * Loads a file as one piece and splits a piece at each insertion, so that the pieces in order,
 * each followed by its insertion, give the new file.
 */
#include "basekit/codegen/PartialFileApply.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"

#include <utility>

PartialFileApply::PartialFileApply(const std::wstring& fileName)
{
    if (std::optional<std::string> bytes = FileSystem::readFile(fileName)) m_pieces.push_back({std::move(*bytes), {}});
}

bool PartialFileApply::apply(const std::wstring& markUp, SourceText insertion)
{
    constexpr std::string_view LineEnds = "\r\n";
    const std::string mark = toUtf8(markUp);
    for (auto piece = m_pieces.begin(); piece != m_pieces.end(); ++piece) {
        const std::string_view bytes = piece->bytes;
        // A missing mark gives npos, which carries through both later searches and skips the
        // piece.
        const std::size_t firstLineEnd = bytes.find_first_of(LineEnds, bytes.find(mark));
        const std::size_t secondMark = bytes.find(mark, firstLineEnd);
        if (secondMark == bytes.npos) continue;

        const std::size_t gapStart = firstLineEnd + (bytes.substr(firstLineEnd).starts_with(LineEnds) ? 2 : 1);
        const std::size_t gapEnd = bytes.find_last_of(LineEnds, secondMark) + 1;
        Piece head{piece->bytes.substr(0, gapStart), std::move(insertion)};
        piece->bytes.erase(0, gapEnd);
        // The head ends after the first mark-up line and the rest starts with the second, so this
        // pair can't be matched again.
        m_pieces.insert(piece, std::move(head));
        return true;
    }
    return false;
}
