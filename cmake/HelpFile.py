#!/usr/bin/python3
"""Turns the Markdown manual into the help file vu-ta.chm.

   HelpFile.py MANUAL_FOLDER HELP_TOPICS_H CHMCMD WORK_FOLDER OUTPUT_CHM

The table in MANUAL_FOLDER/topics.md gives, in the order of the contents, each topic's key, its page in the help
file and the file or section of the manual that holds it. A section that is a topic of its own becomes a page of its
own and leaves the page of its file. The pages and keys must be those of the program's HELP_TOPICS_H.
"""
import html
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as etree

try:
    import markdown
    from markdown.extensions import Extension
    from markdown.treeprocessors import Treeprocessor
except ImportError:
    sys.exit("The help file needs Python's markdown module: install python3-markdown (scripts/setup does).")

STYLE = "style.css"
TITLE = "vu-ta Help"
TOPIC_ROW = re.compile(r"^\|\s*`(HID_\w+)`\s*\|\s*`::/(Files/[0-9A-F]{32}\.html)`\s*\|\s*\[[^\]]*\]\(([^)]+)\)\s*\|")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")
LINK_TARGET = re.compile(r"^([\w.-]+\.md)?(?:#([\w-]+))?$")


def fail(message):
    sys.exit(f"help file: {message}")


def slug(text):
    """The anchor that a repository web view gives a heading."""
    text = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", r"\1", text).strip().lower()
    text = "".join(c for c in text if c in " -_" or unicodedata.category(c)[0] in "LN")
    return text.replace(" ", "-")


class Topic:
    def __init__(self, key, page, source):
        self.key, self.page = key, page
        self.file, _, self.anchor = source.partition("#")
        self.title = ""
        self.lines = []
        self.children = []


def read_program_topics(header):
    pairs = re.findall(r'\{L"(HID_\w+)",\s*L"::/(Files/[0-9A-F]{32}\.html)"\}', header.read_text())
    if not pairs:
        fail(f"{header} lists no topics")
    return pairs


def read_topics(manual, header):
    topics = []
    for line in (manual / "topics.md").read_text().splitlines():
        if match := TOPIC_ROW.match(line):
            topics.append(Topic(*match.groups()))
    program = read_program_topics(header)
    ours = [(topic.key, topic.page) for topic in topics]
    if sorted(ours) != sorted(program):
        missing = sorted(set(program) - set(ours))
        extra = sorted(set(ours) - set(program))
        fail(f"topics.md and {header.name} differ: missing {missing}, not in the program {extra}")
    if len({topic.page for topic in topics}) != len(topics):
        fail("two topics share a page")
    return topics


class Section:
    """A heading with the lines up to the next heading of its level or above."""

    def __init__(self, level, text, first, last):
        self.level, self.text, self.first, self.last = level, text, first, last
        self.anchor = slug(text)


def read_sections(lines):
    sections = []
    fenced = False
    for number, line in enumerate(lines):
        if FENCE.match(line):
            fenced = not fenced
        elif not fenced and (match := HEADING.match(line)):
            sections.append(Section(len(match[1]), match[2], number, len(lines)))
    for index, section in enumerate(sections):
        for later in sections[index + 1 :]:
            if later.level <= section.level:
                section.last = later.first
                break
    seen = {}
    for section in sections:  # repeated headings get a number, as on the web view
        count = seen.get(section.anchor, 0)
        seen[section.anchor] = count + 1
        if count:
            section.anchor += f"-{count}"
    return sections


def cut_pages(manual, topics):
    """Fills each topic's lines and title, and returns where every anchor of the manual went."""
    by_file = {}
    for topic in topics:
        by_file.setdefault(topic.file, []).append(topic)
    anchors = {}  # (file, anchor) -> (topic, anchor within its page or "")
    for file, owners in by_file.items():
        path = manual / file
        if not path.is_file():
            fail(f"topics.md names {file}, which is not in {manual}")
        lines = path.read_text().splitlines()
        if lines and lines[0] == "---":  # front matter is not part of a page
            end = lines.index("---", 1)
            lines = [""] * (end + 1) + lines[end + 1 :]
        sections = read_sections(lines)
        by_anchor = {section.anchor: section for section in sections}
        whole = None
        spans = []
        for topic in owners:
            if not topic.anchor:
                whole = topic
                continue
            if topic.anchor not in by_anchor:
                fail(f"{file} has no heading with the anchor #{topic.anchor}")
            spans.append((by_anchor[topic.anchor], topic))
        if whole is None:
            fail(f"topics.md gives no topic to the whole of {file}")

        spans.sort(key=lambda span: span[0].first)

        def owner_of(line):
            inner = whole
            for section, topic in spans:  # spans nest or part, so the last that holds the line is the innermost
                if section.first <= line < section.last:
                    inner = topic
            return inner

        owner = [owner_of(number) for number in range(len(lines))]
        position = []
        for number, line in enumerate(lines):
            position.append(len(owner[number].lines))
            owner[number].lines.append(line)
        shift = {whole.key: min((s.level for s in sections), default=1) - 1}
        for section, topic in spans:
            shift[topic.key] = section.level - 1
        for section in sections:
            topic = owner[section.first]
            is_head = any(section is s for s, _ in spans)
            anchors[(file, section.anchor)] = (topic, "" if is_head else section.anchor)
            level = max(1, section.level - shift[topic.key])
            topic.lines[position[section.first]] = "#" * level + " " + section.text
            if not topic.title:
                topic.title = section.text
        for topic in owners:
            if not topic.title:
                fail(f"the page of {topic.key} in {file} has no heading")
    return anchors


class Links(Treeprocessor):
    """Points links between the Markdown files at the pages, and gives headings the anchors of the web view."""

    def __init__(self, md, file, files, pages, anchors):
        super().__init__(md)
        self.file, self.files, self.pages, self.anchors = file, files, pages, anchors

    def run(self, root):
        seen = {}
        for element in root.iter():
            if re.fullmatch(r"h[1-6]", element.tag):
                anchor = slug("".join(element.itertext()))
                count = seen.get(anchor, 0)
                seen[anchor] = count + 1
                element.set("id", anchor + (f"-{count}" if count else ""))
            elif element.tag == "a" and (href := element.get("href", "")) and not re.match(r"\w+:", href):
                element.set("href", self.resolve(href))

    def resolve(self, href):
        match = LINK_TARGET.match(href)
        if not match:
            fail(f"{self.file}: the link {href} leads outside the manual")
        file = match[1] or self.file
        if file not in self.files:
            fail(f"{self.file}: the link {href} names a file that no topic uses")
        if not match[2]:
            return pathlib.Path(self.pages[file]).name
        if (file, match[2]) not in self.anchors:
            fail(f"{self.file}: the link {href} names no heading")
        topic, anchor = self.anchors[(file, match[2])]
        return pathlib.Path(topic.page).name + (f"#{anchor}" if anchor else "")


class LinkExtension(Extension):
    def __init__(self, **arguments):
        self.arguments = arguments
        super().__init__()

    def extendMarkdown(self, md):
        md.treeprocessors.register(Links(md, **self.arguments), "vuta_links", 1)


PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta http-equiv="X-UA-Compatible" content="IE=edge">
<title>{title}</title>
<link rel="stylesheet" href="{style}">
</head>
<body>
{body}
</body>
</html>
"""


def plain_title(text):
    return re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", r"\1", text).strip()


def write_pages(topics, anchors, work):
    files = {topic.file for topic in topics}
    pages = {topic.file: topic.page for topic in topics if not topic.anchor}
    for topic in topics:
        extension = LinkExtension(file=topic.file, files=files, pages=pages, anchors=anchors)
        converter = markdown.Markdown(extensions=["tables", "fenced_code", "sane_lists", extension])
        body = converter.convert("\n".join(topic.lines))
        text = PAGE.format(title=html.escape(plain_title(topic.title)), style=STYLE, body=body)
        (work / topic.page).write_text(text, encoding="ascii", errors="xmlcharrefreplace")


def nest(topics):
    """The topics at the top of the contents; a topic's parent is the nearest one whose key begins its own."""
    roots = []
    chain = []
    for topic in topics:
        while chain and not topic.key.startswith(chain[-1].key):
            chain.pop()
        (chain[-1].children if chain else roots).append(topic)
        chain.append(topic)
    return roots


def sitemap_entry(topic):
    name = html.escape(plain_title(topic.title), quote=True)
    return f'<li><object type="text/sitemap"><param name="Name" value="{name}"><param name="Local" value="{topic.page}"></object>'


def write_contents(roots, path):
    lines = ['<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">', "<html><head></head><body>", "<ul>"]

    def add(topic):
        lines.append(sitemap_entry(topic))
        if topic.children:
            lines.append("<ul>")
            for child in topic.children:
                add(child)
            lines.append("</ul>")

    for topic in roots:
        add(topic)
    lines += ["</ul>", "</body></html>", ""]
    path.write_text("\n".join(lines), encoding="ascii", errors="xmlcharrefreplace")


def write_index(topics, path):
    lines = ['<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">', "<html><head></head><body>", "<ul>"]
    for topic in sorted(topics, key=lambda t: plain_title(t.title).lower()):
        lines.append(sitemap_entry(topic))
    lines += ["</ul>", "</body></html>", ""]
    path.write_text("\n".join(lines), encoding="ascii", errors="xmlcharrefreplace")


def write_project(topics, path):
    default = next(topic for topic in topics if topic.key == "HID_Main_")
    lines = [
        "[OPTIONS]",
        "Compatibility=1.1 or later",
        "Compiled file=vu-ta.chm",
        "Contents file=vu-ta.hhc",
        "Index file=vu-ta.hhk",
        f"Default topic={default.page}",
        "Display compile progress=No",
        "Full-text search=Yes",
        "Language=0x409 English (United States)",
        f"Title={TITLE}",
        "",
        "[FILES]",
        f"Files/{STYLE}",
        *[topic.page for topic in topics],
        "",
    ]
    path.write_text("\r\n".join(lines), encoding="ascii")


def mend_directory(path):
    """Points the directory header at the first and the last of its listing chunks.

    chmcmd writes the number of the last listing chunk as the first as well, so a reader that walks the directory from
    its head, as the contents and the index do, misses every chunk before the last one.
    """
    data = bytearray(path.read_bytes())
    if data[:4] != b"ITSF":
        fail(f"{path} is no compiled help file")
    directory = struct.unpack_from("<Q", data, 0x48)[0]
    if data[directory : directory + 4] != b"ITSP":
        fail(f"{path} has no directory header")
    (header_size,) = struct.unpack_from("<I", data, directory + 8)
    (chunk_size,) = struct.unpack_from("<I", data, directory + 16)
    (chunk_count,) = struct.unpack_from("<I", data, directory + 44)
    chunks = directory + header_size
    links = {}  # listing chunk -> (previous, next)
    for number in range(chunk_count):
        start = chunks + number * chunk_size
        if data[start : start + 4] == b"PMGL":
            links[number] = struct.unpack_from("<ii", data, start + 12)
    heads = [number for number, (previous, _) in links.items() if previous == -1]
    if len(heads) != 1:
        fail(f"{path} has {len(heads)} heads of its directory listing")
    walked = [heads[0]]
    while links[walked[-1]][1] != -1 and len(walked) <= len(links):
        walked.append(links[walked[-1]][1])
    if sorted(walked) != sorted(links):
        fail(f"the directory listing of {path} is no single chain")
    struct.pack_into("<ii", data, directory + 32, walked[0], walked[-1])
    path.write_bytes(bytes(data))


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    manual, header, chmcmd, work, output = map(pathlib.Path, sys.argv[1:])
    topics = read_topics(manual, header)
    anchors = cut_pages(manual, topics)

    shutil.rmtree(work, ignore_errors=True)
    (work / "Files").mkdir(parents=True)
    shutil.copyfile(manual / STYLE, work / "Files" / STYLE)
    write_pages(topics, anchors, work)
    write_contents(nest(topics), work / "vu-ta.hhc")
    write_index(topics, work / "vu-ta.hhk")
    write_project(topics, work / "vu-ta.hhp")

    result = subprocess.run([str(chmcmd), "--no-html-scan", "vu-ta.hhp"], cwd=work, capture_output=True, text=True)
    if result.returncode != 0 or not (work / "vu-ta.chm").is_file():
        fail(f"chmcmd failed:\n{result.stdout}{result.stderr}")
    mend_directory(work / "vu-ta.chm")
    output.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(work / "vu-ta.chm", output)


if __name__ == "__main__":
    main()
