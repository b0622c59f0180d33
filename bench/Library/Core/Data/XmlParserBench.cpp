// The XML reader against tinyxml2 and pugixml on the same documents, menu
// screens of the kind the game loads, 234 KB and 5 MB, built in memory so
// all three parse the identical bytes into a tree. The two libraries are
// references for this comparison only. pugixml parses in place: its
// load_buffer copies the caller's text first, inside the timing, as the
// other two read it where it lies.
#include "Library/Core/Data/XmlParser.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml2.h>

#include <string>

namespace {

std::string BuildMenuDocument(size_t bytes)
{
    std::string text = "<!-- generated menu screen -->\n<Screen name=\"Benchmark\">\n";
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += "  <!-- item " + n
            + " -->\n"
              "  <Button name=\"Button"
            + n + "\" x=\"" + n
            + "\" y=\"120\" width=\"200\" height=\"40\""
              " command=\"SwitchState\" text='[color 255 0 0 255]Item "
            + n
            + "[/color]'>\n"
              "    <Image file=\"&lt;CP&gt;\\Menu\\button.tga\" visible=\"true\"/>\n"
              "  </Button>\n";
    }
    return text + "</Screen>\n";
}

// Argument 0: the 234 KB screen; 1: the 5 MB one.
const std::string& MenuDocument(int64_t which)
{
    static const std::string small = BuildMenuDocument(234 * 1024);
    static const std::string large = BuildMenuDocument(5 * 1024 * 1024);
    return which == 0 ? small : large;
}

// Parses the document of argument 0 into a tree, which is dropped again,
// once per iteration.
template <class Parse> void ParseMenu(benchmark::State& state, Parse parse)
{
    const std::string& text = MenuDocument(state.range(0));
    for (auto _ : state)
        parse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void XmlParserMenu(benchmark::State& state)
{
    ParseMenu(state, [](const std::string& text) {
        XmlParser parser;
        auto root = parser.ParseText(text.data(), static_cast<int>(text.size()), "bench.xml");
        benchmark::DoNotOptimize(root.get());
    });
}
BENCHMARK(XmlParserMenu)->Arg(0)->Arg(1);

void TinyXml2Menu(benchmark::State& state)
{
    ParseMenu(state, [](const std::string& text) {
        tinyxml2::XMLDocument document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.RootElement());
    });
}
BENCHMARK(TinyXml2Menu)->Arg(0)->Arg(1);

void PugiXmlMenu(benchmark::State& state)
{
    ParseMenu(state, [](const std::string& text) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(document.document_element());
    });
}
BENCHMARK(PugiXmlMenu)->Arg(0)->Arg(1);

} // namespace
