// Speed of writing and reading diagram text through the stream wrapper: a diagram of 1,000
// task records, each an id line, a rectangle line, a name and a task type.

#include "model/DiagramStream.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// Times the formatting and the parsing of text separately. The function below writes the same
// records for both benchmarks: one times it into a fresh string stream on each pass, the other
// runs it once before timing and then parses that text again and again. The read calls follow the
// write calls in order and number, so a change to the record layout has to be made in both.
constexpr int kRecords = 1000;

void WriteRecords(pv::DiagramStream& stream) {
    for (int id = 101; id < 101 + kRecords; ++id) {
        stream.WriteText("BEGIN GenericState ");
        stream.WriteInt(id);
        stream.EndLine();
        stream.WriteInt(id);
        stream.WriteText(" ");
        stream.WriteShort(10);
        stream.EndLine();
        // Left, top, right and bottom of a box 13 wide and 15 high: id 450 gives 50 150 63 165.
        for (int edge : {id % 400, id % 300, id % 400 + 13, id % 300 + 15}) {
            stream.WriteInt(edge);
            stream.WriteText(" ");
        }
        stream.EndLine();
        stream.WriteText("Task ");
        stream.WriteLine(std::to_string(id));
        stream.WriteLine("SEND_DOC");
    }
}

void BM_WriteThousandTaskRecords(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream text;
        pv::DiagramStream stream(text);
        WriteRecords(stream);
        benchmark::DoNotOptimize(text.tellp());
    }
}
BENCHMARK(BM_WriteThousandTaskRecords);

void BM_ReadThousandTaskRecords(benchmark::State& state) {
    std::ostringstream written;
    pv::DiagramStream writer(written);
    WriteRecords(writer);
    const std::string text = written.str();
    for (auto _ : state) {
        std::istringstream in(text);
        pv::DiagramStream stream(in);
        int64_t sum = 0;
        for (int i = 0; i < kRecords; ++i) {
            stream.ReadLine();
            sum += stream.ReadInt();
            sum += stream.ReadShort();
            stream.SkipLine();
            for (int edge = 0; edge < 4; ++edge)
                sum += stream.ReadInt();
            stream.SkipLine();
            // The two calls may run in either order, but the sum of both lengths comes out the
            // same.
            sum += static_cast<int64_t>(stream.ReadLine().size() + stream.ReadLine().size());
        }
        if (stream.Failed())
            state.SkipWithError("the text did not read back");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadThousandTaskRecords);

} // namespace
