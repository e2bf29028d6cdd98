// A list in a real window, with a record of what it tells its owner.
#pragma once

#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/controls/list/ListCtrlData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// SetUp installs the recorder before the list exists, so notifications sent during creation are
// kept too. Members are destroyed in reverse order: first the list, then the host, and only then
// the owner and the record that the host's handler uses.
class ListFixture : public testing::Test {
protected:
    /// The row and the column of a notification.
    using Sent = std::vector<std::pair<int, int>>;
    using Texts = std::vector<std::wstring>;
    static constexpr int ColumnWidth = 120;

    void SetUp() override
    {
        host.window.handler = [this](const win::Message& message) {
            if (message.id != WM_NOTIFY) return win::Declined;
            ListNotify& notify = message.record<ListNotify>();
            // Copied before the owner sees it, so a veto set by the owner does not show in the
            // record.
            m_notifications.push_back(notify);
            if (owner) owner(notify);
            return win::Handled;
        };
        ASSERT_TRUE(list.create({.parent = host.window, .bounds = host.window.clientRect()}));
        list.setFocus();
    }

    /// Text cells that are named after their place: "a0", "b0" and so on.
    void fill(int rows, int columns = 4)
    {
        for (int column = 0; column < columns; ++column)
            list.addColumn(std::wstring(1, L'A' + column), ColumnWidth, NoIndex, false, ListCellType::CellText);
        for (int row = 0; row < rows; ++row) {
            CColorList::Item item{.value = static_cast<unsigned>(row)};
            for (int column = 0; column < columns; ++column)
                item.cells.push_back({static_cast<wchar_t>(L'a' + column) + std::to_wstring(row)});
            list.addItem(item);
        }
        test::pump();
    }

    Texts texts(int dataIndex) const
    {
        Texts result;
        for (int row = 0; row < list.getItemCount(); ++row)
            result.push_back(list.getItemText(row, dataIndex));
        return result;
    }

    // Throws when the layout has no rectangle for the cell, as for a row that is scrolled out of
    // view.
    win::Rect rectOf(int row, int position) const { return list.layout().getItemRect({row, position}).value(); }
    win::Point at(int row, int position) const { return rectOf(row, position).center(); }
    win::Point header(int position, int dx = 0) const
    {
        return list.layout().getHeaderRect(position).value().center() + win::Point(dx, 0);
    }
    void dragColumnBehind(int position, int target)
    {
        // The drop lies 120 / 4 = 30 right of the target's centre. Being in the right half puts
        // the column behind the target, not before it.
        test::drag(list, header(position), header(target, ColumnWidth / 4));
    }

    /// The notifications with this code since the last call.
    Sent sent(UINT code)
    {
        Sent result;
        // Empties the whole record, other codes included, so two codes from the same action cannot
        // be asked for in two calls.
        for (const ListNotify& notify : std::exchange(m_notifications, {}))
            if (notify.hdr.code == code) result.emplace_back(notify.row, notify.column);
        return result;
    }

    std::vector<ListNotify> m_notifications;
    std::function<void(ListNotify&)> owner;
    test::TestHost host{{560, 240}};
    CColorList list;
};
