// Generated text, with the protected regions and source positions that special code units in it stand for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A position in the generator's own input, reported in the line-information file.
struct CISrcInfo {
    enum class Kind { Leave = -1, Other = 0, Enter = 1 };
    static constexpr int NoId = -1;

    int id = NoId;
    int a = 0;
    int b = -1;
    Kind kind = Kind::Other;
};

struct SourceText {
    static constexpr wchar_t RegionMarker = 0xFFFC;
    static constexpr wchar_t OtherMarker = 0xFFFD;
    static constexpr wchar_t EnterMarker = 0xFFFE;
    static constexpr wchar_t LeaveMarker = 0xFFFF;

    static constexpr bool isMarker(wchar_t unit) { return unit >= RegionMarker; }
    static constexpr bool isSourceMarker(wchar_t unit) { return unit >= OtherMarker; }

    std::wstring units;
    // Both in the order of their markers.
    std::vector<std::wstring> regions;
    std::vector<CISrcInfo> sourceInfos;
};
