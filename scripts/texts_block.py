"""The content scripts' texts in the shipped localisation tables: each script owns one marked block per table,
written anew on each run; an id that stands elsewhere in a table (written by hand or by another script) stays
where it is and is left out of the block."""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def xml_escape(value):
    return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def write_block(title, script, texts, style=None):
    """`texts` are (id, English, Chinese); the block "<title> (scripts/<script>)" closes the table. Without a
    style the entries name none (the table's default)."""
    begin, end = "  <!-- %s (scripts/%s) -->\n" % (title, script), "  <!-- end of %s -->\n" % title
    for locale, column in (("English", 1), ("Chinese", 2)):
        path = os.path.join(ROOT, "Localized", locale, "Strings", "localization.xml")
        with open(path, encoding="utf-8") as f:
            content = f.read()
        # A block already there is written anew where it stands, so that the blocks keep their order run after run.
        at = content.index(begin) if begin in content else -1
        if at >= 0:
            content = content[:at] + content[content.index(end, at) + len(end):]
        present = set(re.findall(r'<string id="([^"]+)"', content))
        styled = ' style="%s"' % style if style else ""
        block = begin + "".join('  <string id="%s" text="%s"%s />\n' % (t[0], xml_escape(t[column]), styled)
                                for t in texts if t[0] not in present) + end
        if at >= 0:
            content = content[:at] + block + content[at:]
        else:
            content = content.replace("</Resources>", block + "</Resources>")
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
