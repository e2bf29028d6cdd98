/*
 * Checks the data object, the storage medium wrapper and the choice of a drop effect by direct
 * calls, without a real drag. The main concern is who owns a memory block: it passes to the data
 * object or stays with the caller, depending on the last argument of SetData.
 */
#include "vu-ta/controls/dragdrop/DataObject.h"
#include "vu-ta/controls/dragdrop/DropTarget.h"

#include <gtest/gtest.h>

namespace {

// From the range for private formats, so it differs from CF_TEXT.
constexpr CLIPFORMAT Format = CF_PRIVATEFIRST;

TEST(DataObject, ReplacesAndReleasesDataOfTheSameFormat)
{
    const ComPtr<CDataObject> data = makeComObject<CDataObject>();
    FORMATETC format = globalFormat(Format);
    // Given out of its wrapper, because SetData with TRUE makes the data object its owner. The
    // second block is lent with FALSE and stays with its wrapper, so the data object must copy it.
    STGMEDIUM first = StorageMedium::ofNumber(1).release();
    const StorageMedium second = StorageMedium::ofNumber(2);
    STGMEDIUM lent = second.get();

    ASSERT_EQ(data->SetData(&format, &first, TRUE), S_OK);
    ASSERT_EQ(data->SetData(&format, &lent, FALSE), S_OK);
    // Windows reports this flag for a freed block: replacing the data has to free the old one.
    EXPECT_EQ(::GlobalFlags(first.hGlobal), UINT{GMEM_INVALID_HANDLE});

    const StorageMedium read = StorageMedium::read(*data, format);
    EXPECT_EQ(read.number(), 2u);
    EXPECT_NE(read.get().hGlobal, lent.hGlobal);
}

TEST(DataObject, SaysWhatItOffers)
{
    const ComPtr<CDataObject> data = makeComObject<CDataObject>();
    data->store(globalFormat(Format), StorageMedium::ofNumber(1));
    const auto query = [&](FORMATETC format) { return data->QueryGetData(&format); };
    EXPECT_EQ(query(globalFormat(Format)), S_OK);
    EXPECT_EQ(query(globalFormat(CF_TEXT)), DV_E_CLIPFORMAT);
    // The format matches but the aspect does not; the next query differs only in the medium. Each
    // mismatch has its own error code.
    EXPECT_EQ(query({Format, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}), DV_E_DVASPECT);
    EXPECT_EQ(query({Format, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}), DV_E_TYMED);

    ComPtr<IEnumFORMATETC> formats;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, formats.put()), E_NOTIMPL);
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
    // Skipping past the end fails and leaves the position alone, so Next still finds the one
    // format there is.
    EXPECT_EQ(formats->Skip(2), S_FALSE);
    FORMATETC found[2]{};
    ULONG count = 0;
    EXPECT_EQ(formats->Next(2, found, &count), S_FALSE);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(found[0].cfFormat, Format);
}

TEST(StorageMedium, ReadsNoNumberFromAShortBlockOrAnotherMedium)
{
    STGMEDIUM block{TYMED_HGLOBAL};
    // Three bytes are fewer than a number needs.
    block.hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 3);
    EXPECT_FALSE(StorageMedium(block).number());

    STGMEDIUM stream{TYMED_ISTREAM};
    ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, &stream.pstm), S_OK);
    EXPECT_FALSE(StorageMedium(stream).number());
}

TEST(DropTarget, KeysChooseAmongTheAllowedEffects)
{
    // Without keys a move is preferred.
    EXPECT_EQ(chooseDropEffect(0, DROPEFFECT_MOVE | DROPEFFECT_LINK), DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(chooseDropEffect(MK_SHIFT, DROPEFFECT_MOVE | DROPEFFECT_COPY), DWORD{DROPEFFECT_MOVE});
    // Ctrl asks for a copy. If that is not allowed the result is no effect, not a fallback to the
    // move.
    EXPECT_EQ(chooseDropEffect(MK_CONTROL, DROPEFFECT_MOVE), DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(chooseDropEffect(MK_CONTROL | MK_SHIFT, DROPEFFECT_MOVE), DWORD{DROPEFFECT_NONE});
}

} // namespace
