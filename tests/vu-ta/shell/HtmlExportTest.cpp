/*
 * Exports a small project to an HTML page and judges the result by its text, its embedded pictures
 * and its markup. The fixture opens the plan and switches off most graphs in the program's
 * settings; a test switches on what it needs, exports and reads the file back. Free functions cut
 * the pictures out of the page, decode them and check the tags. AtFirstGraph and DialogAnswer play
 * the user while the export or a modal dialog has control, so they must be constructed before the
 * call in which they act.
 */
#include "basekit/Base64.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "comkit/Registration.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/charts/export/HtmlExporter.h"
#include "vu-ta/charts/export/ProgressDlg.h"
#include "vu-ta/charts/export/SelectExportRootDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shlobj.h>

#include <gdiplus.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

namespace {

/// Whatever stands between each `before` and the next `after`.
std::vector<std::string> between(const std::string& text, std::string_view before, std::string_view after)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at)) {
        at += before.size();
        // Without a further `after`, find gives npos, and npos - at is at least as long as the
        // rest, so substr takes everything to the end. The next search starts where this piece
        // starts, so a `before` inside it begins a piece of its own.
        found.push_back(text.substr(at, text.find(after, at) - at));
    }
    return found;
}

/// Plays the user at the moment when the first graph is announced. The action gets the control with the text.
class AtFirstGraph {
public:
    // The action lies in a static member because a hook procedure gets no pointer to an object.
    // Only one AtFirstGraph can therefore be in use at a time.
    explicit AtFirstGraph(std::function<void(HWND)> action) { s_action = std::move(action); }
    // Empties the action for the next user and fails the test if it was never run.
    ~AtFirstGraph() { EXPECT_FALSE(std::exchange(s_action, {})) << "no graph was announced"; }

private:
    static LRESULT WINAPI onSent(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The message is tested first, because lParam is a text only for WM_SETTEXT. The exchange
        // empties s_action before the call, so the action runs once, even if it sends messages
        // that bring the thread back here.
        if (s_action && sent.message == WM_SETTEXT &&
            std::wstring_view(reinterpret_cast<LPCWSTR>(sent.lParam)).starts_with(L"Adding"))
            std::exchange(s_action, {})(sent.hwnd);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::function<void(HWND)> s_action;
    // The hook covers the current thread alone and is removed with the object, after the
    // destructor's body has checked the action.
    const UniqueHandle<HHOOK, &::UnhookWindowsHookEx> m_hook{
        ::SetWindowsHookExW(WH_CALLWNDPROC, onSent, nullptr, ::GetCurrentThreadId())};
};

/// The sizes that the page gives its pictures, in order.
std::vector<win::Size> pictureSizes(const std::string& page)
{
    std::vector<win::Size> sizes;
    for (const std::string& attributes : between(page, "\" width=\"", " />")) {
        win::Size size;
        // A piece reads like 900" height="300, where the quotes and the word belong to the page.
        // Both numbers have to be found, or the piece is left out.
        if (std::sscanf(attributes.c_str(), "%ld\" height=\"%ld", &size.cx, &size.cy) == 2) sizes.push_back(size);
    }
    return sizes;
}

/// The first row of a picture, from the top, that holds a black pixel; -1 when none does.
int firstBlackRow(const std::string& base64)
{
    std::string png = base64;
    // The base64 text may be broken into lines, and the breaks are taken out before decoding.
    std::erase_if(png, [](char c) { return c == '\n' || c == '\r'; });
    const std::string bytes = BaseKit::Base64::decode(png);
    if (bytes.empty()) return -1;
    // CreateStreamOnHGlobal needs movable memory, which has to be locked for the copy. TRUE below
    // hands the block to the stream, which frees it when its last reference goes.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
    ::GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) return -1;
    const std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    for (UINT y = 0; picture && y < picture->GetHeight(); ++y) {
        for (UINT x = 0; x < picture->GetWidth(); ++x) {
            Gdiplus::Color color;
            picture->GetPixel(x, y, &color);
            // The mask drops the alpha byte and compares red, green and blue together, so
            // 0xFF000000 counts as black and 0xFF010000 does not.
            if ((color.GetValue() & 0xFFFFFF) == 0) return static_cast<int>(y);
        }
    }
    return -1;
}

/// Reads the page as an HTML tokenizer does and tells what it finds at fault: attributes that run into each other or
/// repeat, tags that do not end, and elements that end out of order or not at all.
std::vector<std::string> markupFaults(const std::string& page)
{
    // Elements that are never put on the stack of open ones. HTML lets the end tag of a p be left
    // out; the others have none.
    static const std::set<std::string> Empty = {"br", "hr", "img", "meta", "p", "link"};
    std::vector<std::string> faults;
    std::vector<std::string> open;
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    // After each tag `at` stands behind it, and the search goes on from there to the next '<'. The
    // stack `open` holds the names whose end tags are still to come, the innermost last.
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at)) {
        const std::size_t start = at++;
        const bool closing = at < page.size() && page[at] == '/';
        if (closing) ++at;
        std::string name;
        while (at < page.size() && std::isalnum(static_cast<unsigned char>(page[at])))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[at++])));
        // A doctype or a comment would be reported here too, since '!' is neither a letter nor a
        // digit.
        if (name.empty()) {
            faults.push_back("a '<' that begins no tag at " + std::to_string(start));
            continue;
        }
        std::set<std::string> attributes;
        bool ended = false;
        while (at < page.size() && !ended) {
            const char c = page[at];
            if (isSpace(c)) {
                ++at;
            } else if (c == '>' || page.compare(at, 2, "/>") == 0) {
                at += c == '>' ? 1 : 2;
                ended = true;
            } else {
                std::string attribute;
                while (at < page.size() && page[at] != '=' && page[at] != '>' && !isSpace(page[at]))
                    attribute += static_cast<char>(std::tolower(static_cast<unsigned char>(page[at++])));
                // Names were put in lower case, so Name and name in one tag count as a repetition.
                if (!attributes.insert(attribute).second)
                    faults.push_back("<" + name + "> repeats the attribute " + attribute);
                if (at < page.size() && page[at] == '=' && page.compare(at + 1, 1, "\"") == 0) {
                    const std::size_t end = page.find('"', at + 2);
                    // The comma operator adds the fault and then yields the list to return. With a
                    // quote left open, nothing after it can be told apart as text or markup, so
                    // the reading ends.
                    if (end == std::string::npos) return faults.push_back("an unended value"), faults;
                    at = end + 1;
                    // After the closing quote only a space, '>' or '/' may follow: in <a
                    // href="x"name="y"> the n is reported. The excerpt begins up to eight
                    // characters before the quote, and the min keeps that start from falling below
                    // zero.
                    if (at < page.size() && !isSpace(page[at]) && page[at] != '>' && page[at] != '/')
                        faults.push_back("<" + name + "> has no space between its attributes: " +
                                         page.substr(end - std::min<std::size_t>(end, 8), 20));
                }
            }
        }
        if (!ended) return faults.push_back("<" + name + "> does not end"), faults;
        if (!closing && (name == "style" || name == "title")) { // their text is no markup
            open.push_back(name);
            // Skips to the end tag, leaving `at` on its '<', so that the next round reads it as
            // usual and takes the name off the stack again.
            at = page.find("</" + name, at);
            if (at == std::string::npos) return faults.push_back("<" + name + "> is not closed"), faults;
            continue;
        }
        if (Empty.contains(name)) continue;
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            // The stack is left as it is, so one wrong order gives two faults. In <b><i></b></i>
            // the </b> meets i and is reported, </i> then removes i, and b is left over as not
            // closed.
            faults.push_back("</" + name + "> ends <" + (open.empty() ? "" : open.back()) + ">");
        } else {
            open.pop_back();
        }
    }
    for (const std::string& name : open)
        faults.push_back("<" + name + "> is not closed");
    return faults;
}

// Builds the block that WM_DROPFILES carries: the header, the path in wide characters and two zero
// characters, one to end the path and one to end the list. The block is not freed here; by the
// convention of that message its receiver does so with DragFinish.
HDROP droppedFile(const std::wstring& path)
{
    const std::size_t bytes = path.size() * sizeof(wchar_t);
    // GPTR fills the block with zeros, so the two terminators need no writing. It also gives fixed
    // memory, whose pointer is its handle, which makes the cast at the end possible.
    auto* drop = static_cast<DROPFILES*>(::GlobalAlloc(GPTR, sizeof(DROPFILES) + bytes + 2 * sizeof(wchar_t)));
    *drop = {.pFiles = sizeof(DROPFILES), .fWide = TRUE};
    std::memcpy(drop + 1, path.data(), bytes);
    return reinterpret_cast<HDROP>(drop);
}

// Each test gets a fresh shell with this plan open and calculated. The shell of the base class is
// ready before `config` is initialized from it, and the constructor's body can then change the
// settings through that member.
class HtmlExportTest : public testing::Test, public test::ShellFixture {
protected:
    /// A summary task with sixty tasks in a row, and of the graphs only the total overview.
    HtmlExportTest()
    {
        const test::Plan plan{folder / L"office.px"};
        const CIResource ann = plan.resource(L"Ann", plan.calendar());
        const CITask phase = plan.task(L"Phase");
        // The name of this subtask is made of characters that HTML must escape, so a page that
        // copied names unchanged would contain a script tag.
        plan.subtask(phase, L"<script>&\"", 1, ann);
        for (int i = 2; i <= 60; ++i)
            plan.subtask(phase, L"Task " + std::to_wstring(i), 1, ann);
        open(plan);
        run(Command::CalculateProject);

        config->exportDirectory = folder / L"a & b.html";
        config->oneYearProject = config->ninetyDayProject = config->thirtyDayProject = false;
        config->automaticResource = config->oneYearResource = config->ninetyDayResource = config->thirtyDayResource =
            false;
        config->resourceLoads = config->resourceVacations = false;
    }

    std::string page() const { return test::readFile(config->exportDirectory); }
    std::vector<std::string> pictures() const { return between(page(), "base64,", "\""); }

    // Refers to the program's own settings object, so what a test sets here is what the export
    // works with, and what the command stores can be read here.
    const CIHtmlExportCfg config = shell().config->htmlExportSettings;
};

TEST_F(HtmlExportTest, EveryRowGetsItsPictureAndItsLinksAndTheViewsStayAsTheyWere)
{
    select(findTask(L"Task 7"));
    const unsigned undoSteps = database().getUndoCount();
    ASSERT_TRUE(exportHtml(config, false));

    const std::vector<std::string> all = pictures();
    // Three time scales and 61 rows, the summary task and its sixty subtasks. A scale stands above
    // every thirty rows: at 0 before pictures 1 to 30, at 31 before 32 to 61, and at 62 before the
    // last row at 63.
    ASSERT_EQ(all.size(), 3u + 61u);
    EXPECT_EQ(page().find("/><a"), std::string::npos) << "a time scale has a line to itself";
    EXPECT_EQ(all[0], all[31]);
    EXPECT_EQ(all[0], all[62]);
    // The three equal scales count once in the set, which leaves 1 + 61 different pictures.
    EXPECT_EQ(std::set(all.begin(), all.end()).size(), 1u + 61u) << "each row shows a bar of its own";

    // The last row has to carry an anchor and a link to it, both for the row and, with _img, for
    // its picture. The quotes at both ends keep the _img names from passing for the plain ones.
    const std::string id = toUtf8(uidToHexString(findTask(L"Task 60")->getUID())) + "Total overview";
    for (const std::string& anchor : {'"' + id + '"', "\"#" + id + '"', '"' + id + "_img\"", "\"#" + id + "_img\""})
        EXPECT_NE(page().find(anchor), std::string::npos) << anchor;
    EXPECT_NE(page().find("&lt;script&gt;&amp;"), std::string::npos);
    EXPECT_EQ(page().find("<script"), std::string::npos);

    // The export must leave no trace in the program: the selected task, the filter, the undo steps
    // and the enabled state of the frame are as before.
    EXPECT_EQ(shell().manager.getCurrentObject(), findTask(L"Task 7"));
    EXPECT_TRUE(shell().manager.getTaskFilter().getShowFinishedTasks());
    EXPECT_EQ(database().getUndoCount(), undoSteps);
    EXPECT_TRUE(frame().isEnabled());
}

// The pictures are made at 96 DPI whatever the screen's, so that a page looks the same wherever it was written.
TEST_F(HtmlExportTest, ThePicturesAreThoseOfNinetySixDpiOnEveryScreen)
{
    config->resourceLoads = true;
    ASSERT_TRUE(exportHtml(config, false));

    const win::ScreenDc screen;
    // A second set of resources, made for the design resolution with the program's fonts, gives
    // the expected measures whatever the resolution of the screen in use.
    UiResources designed;
    designed.initForDevice(screen, win::DesignDpi);
    designed.updateFromAppearance(shell().config->appearance, screen);
    const int header = designed.getDoubleLineHeight() + 1;
    const int row = designed.getLineHeight() - 1;

    const std::vector<win::Size> sizes = pictureSizes(page());
    // The resource picture comes first and moves the others up by one: scales now stand at 1, 32
    // and 63, and the first row is picture 2.
    ASSERT_EQ(sizes.size(), 1u + 3u + 61u);
    const int width = static_cast<int>(config->imageWidth);
    EXPECT_EQ(sizes[0].cx, width);
    // Below its double header line the resource picture must consist of whole lines, at least one.
    const int resourceRows = sizes[0].cy - designed.getDoubleLineHeight();
    EXPECT_TRUE(resourceRows > 0 && resourceRows % designed.getLineHeight() == 0) << sizes[0].cy;
    EXPECT_EQ(sizes[1], win::Size(width, header));
    EXPECT_EQ(sizes[2], win::Size(width, row));
    EXPECT_EQ(sizes[32], win::Size(width, header));
    // The outline of a bar lies as far inside its row as at 96 DPI; a row's picture begins below the line between rows.
    EXPECT_EQ(firstBlackRow(pictures()[2]), designed.getMetrics().gap2 - 1);
}

TEST_F(HtmlExportTest, APictureThatCannotBeMadeLeavesItsTable)
{
    config->totalProject = false;
    config->resourceVacations = true;
    // No picture can be drawn with a width of zero. The message has to take its place, while the
    // table with its "Work (d)" column is still written.
    config->imageWidth = 0;
    ASSERT_TRUE(exportHtml(config, false));
    EXPECT_TRUE(pictures().empty());
    EXPECT_NE(page().find("The picture could not be made."), std::string::npos);
    EXPECT_NE(page().find("Work (d)"), std::string::npos);
}

TEST_F(HtmlExportTest, TheSectionsComeInOrderWithTheirLinksHome)
{
    config->totalProject = false;
    ASSERT_TRUE(exportHtml(config, false));
    EXPECT_NE(page().find("Project summary"), std::string::npos);
    // Section headings come only with a graph, so neither text may appear while all are off.
    for (const char* absent : {"<h2>", "Single resource graphs"})
        EXPECT_EQ(page().find(absent), std::string::npos) << "with every graph off: " << absent;

    config->resourceLoads = config->resourceVacations = config->totalProject = config->thirtyDayProject = true;
    config->automaticResource = true;
    ASSERT_TRUE(exportHtml(config, false));
    EXPECT_EQ(markupFaults(page()), std::vector<std::string>{});
    EXPECT_EQ(pictureSizes(page()).size(), pictures().size()) << "every picture has its size";
    const std::string sections[] = {
        "Resource allocation overview</h2>\n<p>\n<a Name=\"Resource allocation overview\"></a>\n",
        "Resource task overview</h2><a href=\"#Home\">Home</a>\n<p>\n<a Name=\"Resource task overview\"></a>\n",
        "complete project)</h2>\n<p>\n<a href=\"#Home\">Home</a>\n",
        "30 days overview)</h2>\n<p>\n",
    };
    std::string text = page();
    // The expected texts contain bare line feeds, so carriage returns are removed before the
    // comparison.
    std::erase(text, '\r');
    std::size_t previous = 0;
    for (const std::string& section : sections) {
        const std::size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        // Each section must begin behind the one before it; finding them all in another order
        // would fail here.
        EXPECT_GT(at, previous) << section;
        previous = at;
    }
}

TEST_F(HtmlExportTest, EscapeEndsWithAShorterPageAndAPostedCloseHasToWait)
{
    const AtFirstGraph user{[](HWND text) {
        // Both messages are posted and wait in the queue until it is next read, the Close command
        // ahead of the Escape. Sent ones would be handled inside this call.
        getMainFrame()->postCommand(Command::Close);
        ::PostMessageW(text, WM_KEYDOWN, VK_ESCAPE, 0);
    }};

    // Cancelling returns false but still leaves a page with its summary and without pictures. The
    // project is still open, so the Close that came first was not carried out during the export.
    EXPECT_FALSE(exportHtml(config, false));
    EXPECT_NE(page().find("Project summary"), std::string::npos);
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(shell().session.isOpen());
}

// A status line without a frame above the bar, and Cancel at the right, in the dialog units of the template.
TEST_F(HtmlExportTest, TheProgressDialogHasItsLayout)
{
    CProgressDlg progress;
    ASSERT_TRUE(progress.show(frame()));
    const std::pair<int, RECT> controls[] = {// x, y, width and height
                                             {IDC_EXPORT_PROGRESS_TEXT, {7, 7, 246, 25}},
                                             {IDC_EXPORT_PROGRESS_BAR, {7, 36, 246, 14}},
                                             {IDCANCEL, {203, 58, 50, 14}}};
    // `place` is a copy, whose right and bottom hold a width and a height. MapDialogRect scales
    // each field by itself, so they come out as a width and a height in pixels. In dialog units
    // Cancel ends at 203 + 50 = 253, flush with the bar at 7 + 246.
    for (auto [id, place] : controls) {
        SCOPED_TRACE(id);
        ::MapDialogRect(progress, &place);
        const win::Rect bounds = progress.item(id).bounds();
        EXPECT_EQ(std::tuple(bounds.left, bounds.top, bounds.width(), bounds.height()),
                  std::tuple(place.left, place.top, place.right, place.bottom));
    }
    // The dialog would have turned a border into an edge of the client area.
    const win::WindowRef text = progress.item(IDC_EXPORT_PROGRESS_TEXT);
    EXPECT_EQ(text.style() & WS_BORDER, 0u);
    EXPECT_EQ(text.exStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0u);
    EXPECT_NE(progress.exStyle() & WS_EX_COMPOSITED, 0u);
}

TEST_F(HtmlExportTest, ARootTaskThatHasLostItsSubtasksStaysChosen)
{
    // Task 7 has no subtasks and stands for a root that has lost them.
    const CITask leaf = findTask(L"Task 7");
    CSelectExportRootDialog dialog(leaf);
    const test::DialogAnswer answer{IDOK};
    ASSERT_EQ(dialog.doModal(frame()), IDOK);
    EXPECT_EQ(dialog.getChosenTask(), leaf);
}

TEST_F(HtmlExportTest, ADroppedFileDoesNotReplaceTheProjectUnderTheExport)
{
    const CIRoot root = shell().manager.getRoot();
    const std::wstring other = folder / L"other.px";
    test::writeFile(other, test::readFile(folder / L"office.px"));
    // Saving leaves no unsaved changes that could by themselves keep another project from being
    // opened.
    shell().files.saveProject();
    // The drop is sent, not posted, so the frame has to deal with it in the middle of the export.
    const AtFirstGraph user{[&](HWND) { frame().send(WM_DROPFILES, win::toWParam(droppedFile(other))); }};

    EXPECT_TRUE(exportHtml(config, false));
    EXPECT_EQ(shell().manager.getRoot(), root);
}

TEST_F(HtmlExportTest, ThePageTakesTheUsersStyleAndOpensWithItsProgram)
{
    const std::wstring opened = folder / L"opened.txt";
    Registration viewer;
    // Gives an extension of the test's own a program that copies the page to opened.txt. That copy
    // is the visible sign that the page was opened, and the entries are removed at the end.
    viewer.key(L".vutapage", L"VutaTest.Page").key(L"VutaTest.Page", {});
    viewer.subkey(L"shell\\open\\command", L"cmd.exe /c copy \"%1\" \"" + opened + L'"');
    ASSERT_EQ(viewer.write(), S_OK);
    test::writeFile(getUserDataFolder() << L"export.css", "<style>h1 { color: teal; }</style>");
    config->exportDirectory = folder / L"a & b.vutapage";
    config->openAfterExport = true;

    EXPECT_TRUE(exportHtml(config, false));
    // The program runs as a process of its own and may still be writing, so the test waits until
    // the copy equals the page.
    EXPECT_TRUE(test::pumpUntil([&] { return FileSystem::readFile(opened) == page(); }));
    // The piece begins with '>' because the search text stops before it. One single piece shows
    // that the user's style replaces the built-in one instead of joining it.
    EXPECT_EQ(between(page(), "<style", "</style>"), std::vector<std::string>{">h1 { color: teal; }"});
    EXPECT_EQ(viewer.remove(), S_OK);
}

TEST_F(HtmlExportTest, TheCommandAsksForTheOptionsAndTheRootTask)
{
    const test::DialogAnswer options{[](win::WindowRef dialog) {
        EXPECT_EQ(dialog.item(IDC_EXPORT_ROOT).text(), L"<full project>");
        EXPECT_NE(dialog.exStyle() & WS_EX_COMPOSITED, 0u);
        // A negative width is not taken over; the settings hold 300 afterwards.
        dialog.item(IDC_EXPORT_IMAGE_WIDTH).setText(L"-1");
        dialog.item<win::Button>(IDC_EXPORT_RESOURCE_WHOLE).setChecked(true);
        // Opens the second dialog from within the first. `root` answers it before this call
        // returns, so the chosen name can be read on the next line.
        dialog.sendCommand(IDC_EXPORT_CHOOSE_ROOT);
        EXPECT_EQ(dialog.item(IDC_EXPORT_ROOT).text(), L"Phase");
        test::screenshot(dialog, L"export-options");
        dialog.sendCommand(IDOK);
    }};
    const test::DialogAnswer root{[](win::WindowRef dialog) {
        const win::WindowRef tree = dialog.item(IDC_EXPORT_ROOT_TREE);
        // The tree has only its top item and Phase beneath it, without the sixty leaves, so the
        // first child of the root item is Phase.
        EXPECT_EQ(tree.send(TVM_GETCOUNT), 2);
        tree.send(TVM_SELECTITEM, TVGN_CARET,
                  tree.send(TVM_GETNEXTITEM, TVGN_CHILD, tree.send(TVM_GETNEXTITEM, TVGN_ROOT)));
        test::screenshot(dialog, L"export-root");
        dialog.sendCommand(IDOK);
    }};
    run(Command::ExportHtml);

    EXPECT_EQ(config->imageWidth, 300u);
    EXPECT_NE(page().find("Root task = Phase"), std::string::npos);
    EXPECT_NE(page().find("Single resource view -- Ann (all unfinished tasks)"), std::string::npos);
}

TEST_F(HtmlExportTest, ACancelledExportChangesNeitherThePlanNorTheSettings)
{
    // Clears the modified state, so that the check at the end can only be upset by the dialogs.
    run(Command::Save);
    const CIHtmlExportCfg ofProject = shell().session.setting->htmlExportSettings;
    ofProject->exportDirectory.clear(); // the dialog begins with the program's settings
    // Puts the settings that the dialogs could change into one text, so that a single comparison
    // covers them all.
    const auto settingsText = [](const CIHtmlExportCfg& settings) {
        return settings->exportDirectory + L"|" + settings->rootTask + L"|" + std::to_wstring(settings->imageWidth) +
               (settings->totalProject ? L"|total" : L"") + (settings->affectedResourcesOnly ? L"|affected" : L"");
    };
    const std::wstring program = settingsText(config);
    const std::wstring project = settingsText(ofProject);
    const std::size_t configurations = rootOf(database())->configurations().size();
    const unsigned undoSteps = database().getUndoCount();

    // By the Cancel button, and by the close box, which Escape also stands for.
    for (const UINT ending : {UINT(WM_COMMAND), UINT(WM_CLOSE)}) {
        SCOPED_TRACE(ending);
        const test::DialogAnswer options{[&](win::WindowRef dialog) {
            dialog.item(IDC_EXPORT_IMAGE_WIDTH).setText(L"900");
            dialog.item<win::Button>(IDC_EXPORT_PROJECT_WHOLE).setChecked(false);
            dialog.item<win::Button>(IDC_EXPORT_USED_RESOURCES_ONLY).setChecked(true);
            dialog.sendCommand(IDC_EXPORT_CHOOSE_ROOT);
            EXPECT_EQ(dialog.item(IDC_EXPORT_ROOT).text(), L"Phase");
            // WM_COMMAND takes IDCANCEL as the id of the button; WM_CLOSE makes no use of the
            // value.
            dialog.send(ending, IDCANCEL);
        }};
        const test::DialogAnswer root{[](win::WindowRef dialog) {
            const win::WindowRef tree = dialog.item(IDC_EXPORT_ROOT_TREE);
            tree.send(TVM_SELECTITEM, TVGN_CARET,
                      tree.send(TVM_GETNEXTITEM, TVGN_CHILD, tree.send(TVM_GETNEXTITEM, TVGN_ROOT)));
            dialog.sendCommand(IDOK);
        }};
        run(Command::ExportHtml);
    }

    EXPECT_FALSE(database().isModified());
    EXPECT_EQ(database().getUndoCount(), undoSteps);
    // The cancelled dialog must not have added a configuration to the project either.
    EXPECT_EQ(rootOf(database())->configurations().size(), configurations);
    EXPECT_EQ(settingsText(config), program);
    EXPECT_EQ(settingsText(ofProject), project);
    EXPECT_FALSE(FileSystem::existsFile(config->exportDirectory));
}

TEST_F(HtmlExportTest, WithoutAFileTheOptionsStayOpenAndNothingIsExported)
{
    const std::wstring before = config->exportDirectory;
    const test::DialogAnswer options{[](win::WindowRef dialog) {
        // A name made only of blanks counts as none.
        dialog.item(IDC_EXPORT_FILE).setText(L"  ");
        dialog.sendCommand(IDOK);
        EXPECT_TRUE(dialog.exists());
        // OK has left the dialog open, so the script must end it, or the modal call would not
        // return.
        dialog.sendCommand(IDCANCEL);
    }};
    const test::DialogAnswer question{IDOK};
    run(Command::ExportHtml);

    EXPECT_EQ(question.caption(), L"HTML export");
    EXPECT_NE(question.text().find(L"Choose the HTML file"), std::wstring::npos);

    EXPECT_EQ(config->exportDirectory, before);
    EXPECT_FALSE(FileSystem::existsFile(before));
}

} // namespace
