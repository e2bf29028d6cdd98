#include "vu-ta/win/Png.h"

#include "basekit/ComPtr.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <ole2.h>

#include <gdiplus.h>

#include <vector>

namespace win {
namespace {

constexpr CLSID PngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

/// All that has been written to the stream.
std::optional<std::string> contentOf(IStream& stream)
{
    ULARGE_INTEGER size{};
    if (FAILED(stream.Seek({}, STREAM_SEEK_END, &size)) || FAILED(stream.Seek({}, STREAM_SEEK_SET, nullptr))) return {};
    std::string bytes(size.LowPart, '\0');
    if (stream.Read(bytes.data(), size.LowPart, nullptr) != S_OK) return {};
    return bytes;
}

} // namespace

std::optional<std::string> encodePng(HDC source, const Rect& area)
{
    const Size size{area.width(), area.height()};
    MemoryDc copy(size, source);
    if (!source || !copy) return {};
    copyPixels(copy, {{}, size}, source, {area.left, area.top});
    const UniqueBitmap bitmap = copy.takeBitmap();

    // Three bytes a pixel, from the top down, in rows of whole words.
    const int stride = (size.cx * 3 + 3) / 4 * 4;
    std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * size.cy);
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 24, BI_RGB}};
    if (::GetDIBits(source, bitmap.get(), 0, size.cy, pixels.data(), &format, DIB_RGB_COLORS) != size.cy) return {};

    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    Gdiplus::Bitmap picture(size.cx, size.cy, stride, PixelFormat24bppRGB, pixels.data());
    if (picture.Save(stream.get(), &PngEncoder, nullptr) != Gdiplus::Ok) return {};
    return contentOf(*stream);
}

} // namespace win
