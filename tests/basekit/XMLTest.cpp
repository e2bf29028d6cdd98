/*
 * Checks that XMLStream writes exact bytes and that SaxReader reads them back, and how both behave
 * on failures and damaged input. Documents are mostly built in memory by written() and passed to
 * parseBytes, whose events end up in a Recorder or Transcript. Several tests run the same document
 * through the program's own reader and the platform's, which have to agree. File tests use a
 * temporary folder and injected faults to show that a failed save leaves the old file intact. The
 * last test covers XMLHandler, which sends events to the handler on top of a stack.
 */
#include "basekit/EventLogger.h"
#include "basekit/FileFault.h"
#include "basekit/Text.h"
#include "basekit/XMLHandler.h"
#include "basekit/XMLStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace {

// Gives the bytes a writer produces without touching the disk: the stream is opened without a path
// and closed into a memory file, whose offset is the length of the document.
std::string written(const std::function<void(XMLStream&)>& write)
{
    XMLStream out;
    FreeAccessFile target;
    EXPECT_TRUE(out.open(nullptr));
    write(out);
    EXPECT_TRUE(out.close(target));
    return {target.getDataPointer(), target.getOffset()};
}

std::string repeated(std::string_view text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

// Keeps a copy of each element as it ends, so children come before their parent: in a document
// with root R, the first child is at index 0 and R is last.
struct Recorder : XMLReadContentHandler {
    std::vector<XMLElementRecord> ended;
    std::function<void(const XMLElementRecord&)> onStart;

    bool startElement(const XMLElementRecord& element) override
    {
        if (onStart) onStart(element);
        return true;
    }

    bool endElement(const XMLElementRecord& element) override
    {
        ended.push_back(element);
        return true;
    }
};

TEST(XMLStream, LaysOutElementsByteForByte)
{
    // Children go on lines of their own, one tab per level, but an element that holds only text
    // closes on the same line. An element without content closes itself, and no line end follows
    // the root.
    EXPECT_EQ(written([](XMLStream& out) {
                  out << xst(L"Root") << xpv(L"Version", 260) << xst(L"Name") << L"A&B" << xet() << xst(L"Empty")
                      << xet() << xet();
              }),
              "<Root Version=\"260\">\r\n\t<Name>A&amp;B</Name>\r\n\t<Empty/>\r\n</Root>");
    // Calls that have nothing to act on leave no trace: nltag and xet before the root, a property
    // without a name, an empty text, a default DBUID and one xet too many at the end. B therefore
    // counts as empty and closes itself. Inside C, nltag puts the end tag on a new line.
    EXPECT_EQ(written([](XMLStream& out) {
                  out << nltag() << xet() << xst(L"A") << xpv(L"", L"") << xpv(L"q", L"<\"'>") << xst(L"B") << L""
                      << DBUID{} << xet() << xst(L"C") << 7u << nltag() << xet() << L"tail" << xet() << xet();
              }),
              "<A q=\"&lt;&quot;&apos;&gt;\">\r\n\t<B/>\r\n\t<C>7\r\n\t</C>tail\r\n</A>");
}

TEST(XMLStream, AnyTextSurvivesTheParser)
{
    // Pairs the text written with the text expected back. CR LF, LF, CR and vertical tab each
    // return as CR LF, while lone surrogates, control characters and the noncharacters FFFE and
    // FFFF return as U+FFFD. Text that looks like a reference has to survive literally.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"\U0001F600 \u00E4\u20AC <&>\"' &#38; ]]>\t", L"\U0001F600 \u00E4\u20AC <&>\"' &#38; ]]>\t"},
        {L"x&#38;#38; &&#38;&amp;#38;", L"x&#38;#38; &&#38;&amp;#38;"},
        {L"  \t ", L"  \t "},
        {L"a\r\nb\nc\rd\ve\n\n", L"a\r\nb\r\nc\r\nd\r\ne\r\n\r\n"},
        {L"\r\n \u00E4\r\n", L"\r\n \u00E4\r\n"},
        {{0xD83D, L'x', 0xDE00, 1, 0, 0xFFFE, 0xFFFF}, L"\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}};
    // The platform's reader still reads the other encodings, in chunks of a few hundred characters.
    for (const auto& [text, expected] : cases) {
        for (const auto& [byPlatform, repeats] : {std::pair{false, 3000}, std::pair{true, 300}}) {
            // Long enough for the reader's chunks to end inside every kind of character.
            std::wstring longText;
            std::wstring longExpected;
            for (int count = 0; count < repeats; ++count) {
                // The extra dot after each seventh copy shifts those that follow, so that chunk
                // ends do not keep falling on the same place of the pattern.
                longText += text + (count % 7 ? L"." : L"..");
                longExpected += expected + (count % 7 ? L"." : L"..");
            }
            SaxReader reader;
            reader.usePlatformReader(byPlatform);
            Recorder recorder;
            ASSERT_TRUE(reader.parseBytes(written([&](XMLStream& out) {
                                              out << xst(L"R") << xst(L"A") << xpv(L"Name", text) << text << xet()
                                                  << xst(L"A") << longText << xet() << xet();
                                          }),
                                          recorder))
                << byPlatform;
            EXPECT_EQ(recorder.ended.at(0).text, expected);
            EXPECT_EQ(recorder.ended.at(0).getAttribute(L"Name"), expected);
            // Compared as a bool, so that a mismatch prints the short pattern and not thousands of
            // copies of it.
            EXPECT_TRUE(recorder.ended.at(1).text == longExpected) << toUtf8(expected) << byPlatform;
        }
    }
}

TEST(XMLStream, NoFailureDamagesTheFileOrPassesForSuccess)
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"plan.px";
    test::writeFile(path, "old");
    // Moves the fault on with each round until a save completes without meeting it. Each earlier
    // round has to report the failure and leave the old content in place.
    for (unsigned n = 1;; ++n) {
        const FileFault fault(n);
        XMLStream out;
        // Writing goes on even if open failed: the stream must bear that, and the failure still
        // has to show in the combined result.
        bool saved = out.open(path);
        out << xst(L"Root");
        // Each item takes about 20 bytes, so the document grows to roughly 200 kB and a fault can
        // also strike in the middle of it.
        for (unsigned item = 0; item < 10000; ++item)
            out << xst(L"Item") << item << xet();
        saved &= (out << xet()).close();
        EXPECT_EQ(saved, !fault.struck());
        // Neither a failed nor a successful save may leave a second file beside the plan.
        EXPECT_EQ(folder.entries().size(), 1u);
        if (!fault.struck()) break;
        EXPECT_EQ(test::readFile(path), "old");
    }
    EXPECT_TRUE(test::readFile(path).ends_with("<Item>9999</Item>\r\n</Root>"));
}

TEST(XMLStream, ADocumentCutShortIsAbandoned)
{
    const test::TempFolder folder;
    const auto writeHalf = [&] {
        XMLStream out;
        // The elements are balanced here, but close() is never reached. Only close() makes a file,
        // so the destructor has to discard what was written.
        if (out.open(folder / L"plan.px")) out << xst(L"Root") << xet();
        throw std::runtime_error("cut short");
    };
    EXPECT_THROW(writeHalf(), std::runtime_error);
    // Here nothing is thrown; the stream simply goes out of scope with Root still open.
    if (XMLStream out; out.open(folder / L"plan.px")) out << xst(L"Root");
    EXPECT_TRUE(folder.entries().empty());
}

TEST(SaxReader, DeliversNamesAttributesTextAndVersion)
{
    const std::string longValue(40000, 'n');
    Recorder recorder;
    // Puts the awkward cases into one document: a byte order mark, a DOCTYPE that is mere comment
    // text, a version with a space before and a letter after it, and a value of 40000 characters.
    ASSERT_TRUE(SaxReader().parseBytes("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><!-- <!DOCTYPE -->\n"
                                       "<A Version=' 260x' Name='R&amp;D &lt;&#228;\xF0\x9F\x98\x80' Long='" +
                                           longValue + "'>one<B Version='1'/>two\n<![CDATA[<3]]></A>",
                                       recorder));
    // The version comes from the outer A; the Version of the nested B does not replace it.
    EXPECT_EQ(recorder.getVersion(), 260u);
    ASSERT_EQ(recorder.ended.size(), 2u);
    EXPECT_EQ(recorder.ended[0].name, L"B");
    EXPECT_EQ(recorder.ended[0].text, L"");
    EXPECT_EQ(recorder.ended[0].getAttribute(L"Name"), L"");
    // Text before a child is not part of the result: "one" is gone once B starts. What follows B
    // is joined with the CDATA section, and its line feed becomes CR LF.
    EXPECT_EQ(recorder.ended[1].text, L"two\r\n<3");
    EXPECT_EQ(recorder.ended[1].getAttribute(L"Name"), L"R&D <\u00E4\U0001F600");
    EXPECT_EQ(recorder.ended[1].getAttribute(L"Long").size(), longValue.size());
}

TEST(SaxReader, RefusesMalformedAndHostileDocuments)
{
    const std::string bomb = "<!DOCTYPE A [<!ENTITY a 'x'><!ENTITY b '&a;&a;'>]><A>&b;</A>";
    std::string wideBomb = "\xFF\xFE";
    // A zero after each ASCII byte makes this UTF-16, little endian. The list below uses it with
    // and without its byte order mark, so that a DOCTYPE cannot slip past in another encoding.
    for (const char byte : bomb)
        wideBomb += {byte, '\0'};
    const std::pair<std::string, int> documentsAndLines[] = {{"<A>\r\n<B>\r\n</C></A>", 3},
                                                             {"<A>\n<B>cut", 2},
                                                             {"<A/><A/>", 1},
                                                             {"<A>&unknown;</A>", 1},
                                                             {"<A>\xC3(</A>", 1},
                                                             {"", 1},
                                                             {"plain text", 1},
                                                             {"<!-- c -->\n" + bomb, 2},
                                                             {wideBomb, 1},
                                                             {wideBomb.substr(2), 1},
                                                             {"<?xml version='1.0' encoding='UTF-7'?><A/>", 1},
                                                             {"<?xml version='1.0' encoding='UTF-16'?><A/>", 1},
                                                             {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>"
                                                              "<A N='\xC3\xA4'/>",
                                                              1},
                                                             {repeated("<A>", 100000) + repeated("</A>", 100000), 1}};
    for (const auto& [document, line] : documentsAndLines) {
        // The deepest document has 700000 bytes, so only its beginning goes into the trace.
        SCOPED_TRACE(document.substr(0, 60));
        Recorder recorder;
        SaxReader reader;
        ASSERT_FALSE(reader.parseBytes(document, recorder));
        const ParseErrorInfo& error = reader.getErrors().at(0);
        EXPECT_EQ(error.line, line);
        EXPECT_GT(error.column, 0);
        EXPECT_NE(error.text, L"");
    }
    Recorder recorder;
    // Nesting has a limit between 1000 levels, which must be read, and the 100000 refused above.
    EXPECT_TRUE(SaxReader().parseBytes(repeated("<A>", 1000) + repeated("</A>", 1000), recorder));
}

TEST(SaxReader, PlacesAnErrorWhereTheFaultIs)
{
    // Columns count characters; a byte order mark is none.
    const std::tuple<std::string, int, int> documentsAndPlaces[] = {
        {"<A>&x;</A>", 1, 4},
        {"\xEF\xBB\xBF<A>&x;</A>", 1, 4},
        {"\xEF\xBB\xBF<A>\r\n\t&x;</A>", 2, 2},
        {"<A>\xC3\xA4\xF0\x9F\x98\x80&x;</A>", 1, 6},
        {"<A>\r&x;</A>", 2, 1},
        {"<A>\r\n<B>\r\n</C></A>", 3, 1},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><A/>", 1, 31},
        {"<!-- \xC3\xA4\xF0\x9F\x98\x80 --><!DOCTYPE A><A/>", 1, 12},
        {"<!-- \xC2\xA0 -->\r<!DOCTYPE A><A/>", 2, 1},
        {std::string("\xFF\xFE<\0!\0-\0-\0 \0\xA0\0 \0-\0-\0>\0<\0!\0D\0", 28), 1, 11},
    };
    // Example: in the fourth document the tag takes columns 1 to 3, the umlaut 4 and the emoji 5,
    // so the unknown reference starts at 6, whatever number of bytes came before. A tab is one
    // column too, and a lone CR starts a new line. For a wrong encoding the place is the first
    // letter of its name, column 31.
    for (const auto& [document, line, column] : documentsAndPlaces) {
        SCOPED_TRACE(document);
        Recorder recorder;
        SaxReader reader;
        ASSERT_FALSE(reader.parseBytes(document, recorder));
        EXPECT_EQ(reader.getErrors().at(0).line, line);
        EXPECT_EQ(reader.getErrors().at(0).column, column);
    }
}

// Wherever a plan is cut, the error says that it ends there, at its end.
TEST(SaxReader, SaysThatADocumentCutShortEnds)
{
    // Has attributes, umlauts, emojis, references and CR LF, so that the cuts below also fall
    // inside multi-byte characters, references and line ends.
    const std::string plan = written([](XMLStream& out) {
        out << xst(L"Root") << xpv(L"Version", 260);
        for (int task = 0; task < 3; ++task)
            out << xst(L"Task") << xpv(L"Name", L"T\u00E4sk <" + std::to_wstring(task) + L"> \U0001F600")
                << xst(L"Work") << task << xet() << xst(L"Text") << L"one\r\ntwo & \"three\"" << xet() << xst(L"Empty")
                << xet() << xet();
        out << xet();
    });
    for (std::size_t length = 2; length < plan.size(); ++length) {
        const std::string_view cut = std::string_view(plan).substr(0, length);
        SCOPED_TRACE(cut);
        Recorder recorder;
        SaxReader reader;
        ASSERT_FALSE(reader.parseBytes(cut, recorder));
        const ParseErrorInfo& error = reader.getErrors().at(0);
        // A CR that the cut leaves alone ends a line, as XML has it.
        const bool endsInReturn = cut.ends_with('\r');
        // Without a line feed rfind gives npos, and adding 1 wraps it to 0, so the whole cut is
        // the last line. After a lone CR the error belongs to the empty line that follows, at
        // column 1.
        const std::string_view lastLine = endsInReturn ? "" : cut.substr(cut.rfind('\n') + 1);
        EXPECT_TRUE(error.text.starts_with(L"The document ends")) << toUtf8(error.text);
        EXPECT_EQ(error.line, std::ranges::count(cut, '\n') + 1 + endsInReturn);
        // Counts the bytes that begin a character, leaving out UTF-8 continuation bytes, and adds
        // 1 for the place after the last. A cut that ends in "<Ro" gives column 4; a character cut
        // in half still counts as one.
        EXPECT_EQ(error.column, std::ranges::count_if(lastLine, [](char byte) { return (byte & 0xC0) != 0x80; }) + 1);
    }
}

// A tag may have any number of attributes and of namespaces, and a repeated one is found among them all.
TEST(SaxReader, ReadsATagOfThousandsOfAttributesAndNamespaces)
{
    constexpr int Count = 5000;
    std::string tag = "<A";
    for (int index = 0; index < Count; ++index) {
        const std::string number = std::to_string(index);
        // Each round adds three attributes: a plain one, a namespace declaration and a b in that
        // namespace. The many b do not clash, as each has a namespace of its own.
        tag += " a" + number + "='" + number + "' xmlns:p" + number + "='u" + number + "' p" + number + ":b='" +
               number + "'";
    }
    // The second ending repeats a plain name. The third binds the new prefix q to u0, which p0
    // already stands for, so q:b and p0:b are the same attribute despite their different prefixes.
    const std::pair<std::string, std::wstring> endsAndErrors[] = {
        {"/>", L""},
        {" a0='again'/>", L"The attribute \"a0\" is there twice."},
        {" xmlns:q='u0' q:b=''/>", L"The attribute \"b\" is there twice in its namespace."}};
    for (const auto& [end, error] : endsAndErrors) {
        Recorder recorder;
        SaxReader reader;
        EXPECT_EQ(reader.parseBytes(tag + end, recorder), error.empty());
        if (!error.empty()) {
            EXPECT_EQ(reader.getErrors().at(0).text, error);
            continue;
        }
        ASSERT_EQ(recorder.ended.size(), 1u);
        // Namespace declarations are included in the count.
        EXPECT_EQ(recorder.ended[0].attributes.size(), 3u * Count);
        EXPECT_EQ(recorder.ended[0].getAttribute(L"a4999"), L"4999");
        // Index 1 holds p0:b under its name without the prefix, although the declaration of p0
        // stands before it in the tag.
        EXPECT_EQ(recorder.ended[0].attributes[1].name, L"b");
        EXPECT_EQ(recorder.ended[0].attributes[1].value, L"0");
    }
}

TEST(SaxReader, AHandlerEndsTheParseByFailingOrThrowing)
{
    for (const bool throws : {false, true}) {
        SaxReader reader;
        Recorder recorder;
        recorder.onStart = [&](const XMLElementRecord& element) {
            if (element.name != L"Bad") return;
            if (throws) throw std::runtime_error("no");
            reader.fail(L"no");
        };
        EXPECT_FALSE(reader.parseBytes("<A>\n<Bad/><C/></A>", recorder));
        EXPECT_TRUE(recorder.ended.empty());
        ASSERT_EQ(reader.getErrors().size(), 1u);
        EXPECT_EQ(reader.getErrors()[0].text, L"no");
        EXPECT_EQ(reader.getErrors()[0].line, 2);
    }
}

TEST(SaxReader, OpensFilesByPathOnAnyThreadAndLogsFailures)
{
    const test::TempFolder folder;
    // The name contains a literal %20. If the path were treated as a URL, it would become a space
    // and the file would not be found.
    test::writeFile(folder / L"a%20b.px", "<A/>");
    EventLogger::clear();
    Recorder recorder;
    // A new thread has made no preparations of its own, so the reader must not need any. Joining
    // at once keeps the recorder from being used by two threads.
    std::thread([&] { EXPECT_TRUE(SaxReader().parseFile(folder / L"a%20b.px", recorder)); }).join();
    EXPECT_FALSE(SaxReader().parseFile(folder / L"missing.px", recorder));
    // Just the missing file is logged; the successful parse adds no entry.
    EXPECT_EQ(EventLogger::getNoOfItems(EventClass::ParseError), 1u);
    EXPECT_TRUE(EventLogger::getItem(0).getText().starts_with(L"Parse of file " + (folder / L"missing.px")));
}

// Writes down elements, attributes in the order delivered, and texts as one string, so that two
// parses can be compared as a whole.
struct Transcript : XMLReadContentHandler {
    std::wstring events;
    bool startElement(const XMLElementRecord& element) override
    {
        events += L"<" + element.name;
        for (const auto& [name, value] : element.attributes)
            events += L" " + name + L"=[" + value + L"]";
        events += L">";
        return true;
    }
    bool endElement(const XMLElementRecord& element) override
    {
        events += L"[" + element.text + L"]</" + element.name + L">";
        return true;
    }
};

struct Verdict {
    bool isRead;
    std::wstring events;
};

Verdict readBy(bool byPlatform, std::string_view document)
{
    SaxReader reader;
    reader.usePlatformReader(byPlatform);
    Transcript transcript;
    const bool isRead = reader.parseBytes(document, transcript);
    // Adds the version to the events, so a difference in how the readers take it shows up too.
    transcript.events += L" v" + std::to_wstring(transcript.getVersion());
    return {isRead, transcript.events};
}

// The program reads UTF-8 itself and leaves other encodings to the platform's reader; both have to see a document
// alike.
TEST(SaxReader, ItsOwnReaderAgreesWithThePlatformsOnOddAndDamagedDocuments)
{
    // No expected result is given for these documents; what counts is that both readers give the
    // same one. They cover namespaces, attributes, references, comments, processing instructions,
    // declarations, forbidden characters and names. The last has an explicit length of 5, which
    // keeps the zero byte behind the root.
    std::vector<std::string> documents = {
        "<a:B xmlns:a='u' a:c='1' xmlns='v' d='2'/>",
        "<a:B/>",
        "<B xmlns:a=''/>",
        "<B a:c='1'/>",
        "<a:b:c xmlns:a='u'/>",
        "<:a/>",
        "<a: xmlns:a='u'/>",
        "<A xmlns=''/>",
        "<A xml:lang='en'/>",
        "<A xmlns:xml='x'/>",
        "<A xmlns:xml='http://www.w3.org/XML/1998/namespace' b='1'/>",
        "<A xmlns:p='http://www.w3.org/XML/1998/namespace'/>",
        "<A xmlns='http://www.w3.org/XML/1998/namespace'/>",
        "<A xmlns:p='http://www.w3.org/2000/xmlns/'/>",
        "<A xmlns='http://www.w3.org/2000/xmlns/'/>",
        "<A><b:C xmlns:b='u'/><b:D/></A>",
        "<A a:b='1' c:b='2' xmlns:a='u' xmlns:c='u'/>",
        "<A v='a\tb\r\nc\nd&#9;&#10;&#13;e\rf'/>",
        "<A v=\"x'y\" w='x\"y'/>",
        "<A></A  >",
        "< A/>",
        "<A/ >",
        "<A b='1'c='2'/>",
        "<A b='1' b='2'/>",
        "<A b='<'/>",
        "<A b='>'/>",
        "<A b=1/>",
        "<A b/>",
        "<A\n b\n =\n 'x'\n/>",
        "<A>&#x10FFFF;</A>",
        "<A>&#0;</A>",
        "<A>&#xD800;</A>",
        "<A>&#65</A>",
        "<A>&#x;</A>",
        "<A>&#X41;</A>",
        "<A>&#65;&#x41;&#0065;</A>",
        "<A>&amp</A>",
        "<A>& x</A>",
        "<A>&lt;&gt;&apos;&quot;</A>",
        "<A>a]]>b</A>",
        "<A>a]]b]</A>",
        "<A><!-- a -- b --></A>",
        "<A><!----></A>",
        "<A><!-- a ---></A>",
        "<A><?pi data?></A>",
        "<A><?xml version='1.0'?></A>",
        "<A><?XmL?></A>",
        "<A><?pi?></A>",
        "<A><?a:b x?></A>",
        "<A><?pi\x01?></A>",
        "<?xml version='1.0'?><A/>",
        "<?xml version=\"1.1\"?><A/>",
        "<?xml version='2.0'?><A/>",
        "<?xml encoding='UTF-8'?><A/>",
        "<?xml version='1.0' standalone='maybe'?><A/>",
        "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><A/>",
        "<?xml  version = '1.0' ?><A/>",
        "<?xml version='1.0'encoding='UTF-8'?><A/>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' ?>\r\n<A/>",
        "<A>\x01</A>",
        "<A>\x7F\xC2\x80</A>",
        "<A>\xEF\xBF\xBE</A>",
        "<A>\xED\xA0\x80</A>",
        "<A>\xC0\x80</A>",
        "<A>\xF4\x90\x80\x80</A>",
        "<A b='\x01'/>",
        "<A/>x",
        "<A/><!--c--> <?p?>",
        "<A/>&amp;",
        "<A/> \r\n",
        "<A>\r</A>",
        "<A>\r\r\n</A>",
        "<A>a\r\n\r\nb</A>",
        "<1A/>",
        "<A-1.b/>",
        "<\xC3\xA4/>",
        "<A\xC2\xB7/>",
        "<-A/>",
        "<A>x<B/>y<C>z</C>w</A>",
        "<A Version='12abc'><B Version='3'/></A>",
        "<A b='&#38;#38; &amp;#38;'/>",
        "<?xml version='1.0'?>\n<?pi?><!--x--><A/><!--y-->",
        "<A>\xF0\x9F\x98\x80</A>",
        std::string("<A/>\0", 5),
    };
    std::string plan = "<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- plan -->\r\n";
    plan += written([](XMLStream& out) {
        out << xst(L"Root") << xpv(L"Version", 260);
        for (int task = 0; task < 12; ++task)
            out << xst(L"Task") << xpv(L"Name", L"T\u00E4sk <" + std::to_wstring(task) + L"> & \"\U0001F600\"")
                << xst(L"Work") << task << xet() << xst(L"Text") << L"one\r\ntwo & ]] <three>" << xet() << xet();
        out << xet();
    });
    // The fixed seed damages the same places in each run, so a failure can be repeated.
    std::mt19937 random{7};
    // The umlaut contributes its two bytes separately, since one byte is picked at a time.
    // Together with FF this also produces invalid UTF-8.
    constexpr std::string_view Replacements = "<>/\"'&;#x= \r\n!?-[]:\xC3\xA4\xFF\x01";
    for (int round = 0; round < 1500; ++round) {
        std::string damaged = plan;
        // Makes one to three changes: round % 3 is 0, 1 or 2, and the comparison includes the end.
        for (int change = 0; change <= round % 3; ++change)
            damaged[random() % damaged.size()] = Replacements[random() % Replacements.size()];
        documents.push_back(std::move(damaged));
    }
    // Starts with the empty document and cuts the plan at each 13th byte.
    for (std::size_t length = 0; length < plan.size(); length += 13)
        documents.push_back(plan.substr(0, length));

    for (const std::string& document : documents) {
        const Verdict own = readBy(false, document), platform = readBy(true, document);
        EXPECT_EQ(own.isRead, platform.isRead) << document;
        // Events are compared only if both readers accept the document. When both refuse it, they
        // may have delivered a different number of events before stopping.
        if (own.isRead && platform.isRead) {
            EXPECT_TRUE(own.events == platform.events) << document;
        }
    }
}

TEST(SaxReader, ReadsOtherEncodingsAsBefore)
{
    // Suits ASCII input only, where the second byte of each UTF-16 unit is zero. The byte order
    // mark in front tells the reader which of the two comes first.
    const auto utf16 = [](std::string_view ascii, bool isBigEndian) {
        std::string bytes = isBigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char byte : ascii)
            bytes += isBigEndian ? std::string{'\0', byte} : std::string{byte, '\0'};
        return bytes;
    };
    // In the third document the umlaut is the single byte E4, which is valid in ISO-8859-1 but not
    // as UTF-8, so the declaration has to be honoured.
    const std::string documents[] = {utf16("<A N='x'>t</A>", false), utf16("<A N='x'>t</A>", true),
                                     "<?xml version='1.0' encoding='ISO-8859-1'?><A N='\xE4'>t</A>"};
    const std::wstring names[] = {L"x", L"x", L"\u00E4"};
    for (std::size_t index = 0; index < std::size(documents); ++index) {
        Recorder recorder;
        ASSERT_TRUE(SaxReader().parseBytes(documents[index], recorder)) << index;
        ASSERT_EQ(recorder.ended.size(), 1u);
        EXPECT_EQ(recorder.ended[0].getAttribute(L"N"), names[index]);
        EXPECT_EQ(recorder.ended[0].text, L"t");
    }
}

TEST(SaxReader, KeepsLineEndsOfSectionsAndReferencesAsWritten)
{
    Recorder recorder;
    ASSERT_TRUE(SaxReader().parseBytes("<R><A><![CDATA[x\r\ny\rz]]]]></A><A>&#13;&#10;x&#13;</A></R>", recorder));
    // In the section the lone CR becomes CR LF like any line end, and of the four brackets two
    // belong to the end mark.
    EXPECT_EQ(recorder.ended.at(0).text, L"x\r\ny\r\nz]]");
    // Characters written as references are not line ends of the document, so the final CR stays
    // alone.
    EXPECT_EQ(recorder.ended.at(1).text, L"\r\nx\r");
}

struct Outline : XMLHandler<Outline> {
    std::wstring text;
};

// Follows the children of one element. Each start pushes a new Level for the inside of that child,
// so the stack is as deep as the nesting.
struct Level : XMLContentHandler<Outline> {
    // True from the start of a child until its end has come back from the Level pushed for it.
    bool isInChild = false;

    bool onStartElement(const XMLElementRecord& element, Outline& outline) override
    {
        outline.text += element.name + L'(';
        isInChild = true;
        outline.pushHandler(std::make_unique<Level>());
        return true;
    }

    bool onEndElement(const XMLElementRecord& element, Outline& outline) override
    {
        // Clears the flag while testing it. With the flag set, the end belongs to the child;
        // otherwise it belongs to the element that this Level was pushed for.
        if (std::exchange(isInChild, false)) {
            outline.text += L')';
            return true;
        }
        // The popped handler is this object itself, so it is held in a local until the function
        // returns. The end is then sent again and reaches the parent's Level, which writes the
        // bracket. For C, the Level inside C steps aside and the one inside B closes it.
        const auto self = outline.popHandler();
        return outline.endElement(element);
    }
};

TEST(XMLHandler, EventsGoToTheTopOfTheStack)
{
    Outline outline;
    // With no handler on the stack a document is still read successfully, and its events have no
    // effect.
    EXPECT_TRUE(outline.parseBytes("<A Version='2'/>"));
    // This Level stays at the bottom: it receives the root's start and end, while those above it
    // remove themselves.
    outline.pushHandler(std::make_unique<Level>());
    EXPECT_TRUE(outline.parseBytes("<A><B><C/></B><D/></A>"));
    EXPECT_EQ(outline.text, L"A(B(C())D())");
}

} // namespace
