// Loading 2,000 objects of 20 fields each from one settings text, one
// reader per object block as the casts read them, with the fields in the
// order the objects ask for them and shuffled within each block.
#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ObjectCount = 2000;
constexpr int FieldCount = 20;

class Patient : public Object
{
public:
    float values[FieldCount - 4] = {};
    int visits = 3;
    bool insured = true;
    Vector3 bed { 1, 2, 3 };
    String owner = "Mrs Pennywhistle";

    const char* GetClassName() const override { return "Patient"; }
    void Serialize(Serializer& serializer, const char* name) override
    {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> list;
            for (int i = 0; i < FieldCount - 4; ++i)
                list.push_back("Treatment Dose " + std::to_string(i));
            return list;
        }();
        serializer.BeginGroup("Patient", name);
        for (int i = 0; i < FieldCount - 4; ++i)
            serializer.SerializeFloat(names[static_cast<size_t>(i)].c_str(), values[i]);
        serializer.SerializeInt("Visits", visits);
        serializer.SerializeBool("Insured", insured);
        serializer.SerializeVector3("Bed Position", bed);
        serializer.SerializeString("Owner", owner);
        serializer.EndGroup();
    }
};

// 2,000 object blocks; with shuffled set, the field lines of each block in
// a fixed random order.
std::string CastText(bool shuffled)
{
    std::mt19937 random(42);
    std::string text;
    for (int i = 0; i < ObjectCount; ++i) {
        Patient patient;
        for (int f = 0; f < FieldCount - 4; ++f)
            patient.values[f] = static_cast<float>(i * FieldCount + f) * 0.125f;
        TextBufferFile block;
        AsciiSerializer writer(block);
        writer.SerializeObject(("patient " + std::to_string(i)).c_str(), patient);
        std::string lines = block.Text();
        if (shuffled) {
            // Field lines lie between the "{" line and the "}" line.
            const size_t first = lines.find("{\n") + 2;
            const size_t last = lines.rfind("}\n");
            std::vector<std::string> fields;
            for (size_t at = first; at < last;) {
                const size_t end = lines.find('\n', at) + 1;
                fields.push_back(lines.substr(at, end - at));
                at = end;
            }
            std::shuffle(fields.begin(), fields.end(), random);
            std::string body;
            for (const std::string& field : fields)
                body += field;
            lines = lines.substr(0, first) + body + lines.substr(last);
        }
        text += lines;
    }
    return text;
}

void LoadObjects(benchmark::State& state, bool shuffled)
{
    std::string text = CastText(shuffled);
    MemFile view;
    view.setBuffer(text.data(), static_cast<int>(text.size()), nullptr);
    std::vector<Patient> patients(ObjectCount);
    for (auto _ : state) {
        state.PauseTiming();
        // The reader ends lines inside the buffer, so each pass gets a copy.
        std::unique_ptr<MemFile> file(view.clone());
        state.ResumeTiming();
        for (Patient& patient : patients) {
            AsciiSerializer reader(*file, "patients.txt");
            reader.SerializeObject(AsciiSerializer::AnyObjectName, patient);
        }
    }
    // Shows that the fields were read: the last dose of the last object.
    state.counters["last dose"] = patients.back().values[FieldCount - 5];
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}

} // namespace

BENCHMARK_CAPTURE(LoadObjects, FieldsInOrder, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadObjects, FieldsShuffled, true)->Unit(benchmark::kMillisecond);
