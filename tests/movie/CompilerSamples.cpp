/*
 * Holds JSON movie sources for testing a compiler: three constants to be compiled and a list of
 * faulty sources, each paired with the error text expected for it. The faulty ones are mostly
 * built from one template, so a row gives only its symbols.
 */
#include "CompilerSamples.h"

// Names frames in both ways: "end" is the label of frame 5 and "1" is a number. Actions also come
// in two forms, a single word and a list. Child b is on frames 2 to 3 only and is masked by its
// sibling a.
const char *const kGoodSource = R"({
  "output": "swf/temp/T.swf", "stage": [960, 480], "fps": 12, "root": "root",
  "symbols": [
    {"name": "box", "shape": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}, {"path": "M0 0 h10 v10 Z", "stroke": "#000000"}]},
    {"name": "root", "frames": 5, "labels": {"end": 5},
     "children": [
       {"symbol": "box", "name": "a", "x": 0, "keys": [{"frame": 5, "x": 40}], "tween": true},
       {"symbol": "box", "name": "b", "from": 2, "to": 3, "mask": "a"}
     ],
     "actions": {"end": "stop", "1": [{"gotoAndPlay": 2}]}}
  ]})";

// The child's range ends at frame 60 of 100 and gives no start.
const char *const kSpans = R"({"output": "lib/x.swf", "stage": [10, 10], "root": "r", "symbols": [
                {"name": "s", "shape": [{"rect": [0, 0, 1, 1], "fill": "#000000"}]},
                {"name": "r", "frames": 100, "children": [{"symbol": "s", "to": 60}]}]})";

// Refers to three files by name, so star.svg, photo.png and ding.wav must be there when it is
// compiled. The sound is used twice, in an action and in the "sounds" list.
const char *const kFilesSource = R"({"output": "lib/files.swf", "stage": [100, 100], "root": "r", "symbols": [
    {"name": "star", "svg": "star.svg"},
    {"name": "photo", "png": "photo.png", "scale": 2},
    {"name": "ding", "sound": "ding.wav"},
    {"name": "r", "frames": 2, "children": [{"symbol": "star"}, {"symbol": "photo", "from": 2}],
     "actions": {"1": [{"startSound": "ding"}]}, "sounds": [{"sound": "ding"}]}]})";

std::vector<BadSource> badCompilerSources()
{
    std::vector<BadSource> out;
    // Puts `extra` straight after the root's name, so it would have to begin with a comma. The
    // template names "r" as the root, which is why the rows define an "r" beside their fault; only
    // "unknown root" leaves it out.
    auto row = [&out](const char *name, const char *symbols, const char *expected, const char *extra = "") {
        out.push_back(
            {name,
             QStringLiteral(R"({"output": "lib/x.swf", "stage": [10, 10], "root": "r" %1, "symbols": [%2]})")
                 .arg(QLatin1String(extra), QLatin1String(symbols)),
             QString::fromUtf8(expected)});
    };
    // Children are counted from 1 in the messages.
    row("unknown child symbol", R"({"name": "r", "children": [{"symbol": "nope"}]})",
        "symbol 'r': child 1 refers to unknown symbol 'nope'");
    row("bad colour", R"({"name": "s", "shape": [{"rect": [0,0,1,1], "fill": "red"}]}, {"name": "r"})",
        "symbol 's': fill: colour 'red'");
    row("missing file", R"({"name": "p", "png": "missing.png"}, {"name": "r", "frames": 1})",
        "symbol 'p': cannot read");
    // This name is turned down for leading out of the folder, while missing.png above is an
    // allowed name that cannot be read.
    row("file outside the folder", R"({"name": "p", "png": "../x.png"}, {"name": "r", "frames": 1})",
        "symbol 'p': file name '../x.png'");
    row("mask that is no child",
        R"({"name": "s", "shape": []}, {"name": "r", "children": [{"symbol": "s", "mask": "m"}]})",
        "symbol 'r': child 1: mask 'm'");
    row("goto unknown label", R"({"name": "r", "frames": 2, "actions": {"1": [{"gotoAndStop": "x"}]}})",
        "symbol 'r': frame 1: unknown label 'x'");
    // The symbol "s" exists but is a shape, so the message differs from the one for an unknown
    // name.
    row("sound action on a shape",
        R"({"name": "s", "shape": []}, {"name": "r", "frames": 2, "actions": {"1": [{"startSound": "s"}]}})",
        "symbol 'r': frame 1 names 's', which is not a sound");
    row("defined twice", R"({"name": "r", "frames": 1}, {"name": "r", "frames": 1})",
        "symbol 'r' is defined twice");
    row("path with arcs",
        R"({"name": "s", "shape": [{"path": "M0 0 A 5 5 0 0 1 10 10"}]}, {"name": "r", "frames": 1})",
        "symbol 's': path: unsupported command 'A'");
    row("no content", R"({"name": "s"}, {"name": "r", "frames": 1})", "symbol 's': no content");
    // Both frames lie within the five of "r"; only their order is wrong.
    row("child frames reversed",
        R"({"name": "s", "shape": []}, {"name": "r", "frames": 5, "children": [{"symbol": "s", "from": 4, "to": 2}]})",
        "symbol 'r': child 1 ends before it starts");
    row("unknown root", R"({"name": "q", "frames": 1})", "root names unknown symbol 'r'");
    // Written out in full because the template has a fixed output.
    out.push_back({"output outside the app folders",
                   QStringLiteral(R"({"output": "../../etc/x", "stage": [1, 1], "symbols": []})"),
                   QStringLiteral("'output' must be a file under")});
    return out;
}
