// Save and open of a document file, as File Save and File Open do them: a
// new document and one of about 20 MiB (bridges and load models of many
// axles). Process CPU time: the program's own work, not the disk's. Run under
// Xvfb with the other window benchmarks.
#include <benchmark/benchmark.h>

#include "app/QELDoc.h"
#include "platform/MessageBox.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// wx is started once for the process: documents need an application.
void StartWx()
{
    static bool bStarted = false;
    if (bStarted)
        return;
    bStarted = true;
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    char name[] = "qel_window_bench";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv))
        std::abort();
    SetQELMessageBoxHandler([](const wxString& text, long) {
        std::fprintf(stderr, "box: %s\n", text.utf8_str().data());
        return wxOK;
    });
}

fs::path BenchFolder()
{
    const fs::path dir = fs::temp_directory_path() / ("qel_file_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

constexpr std::uintmax_t kMediumBytes = std::uintmax_t{20} << 20;

// A new document, and with `bytes` above zero, bridges and load models added
// until its file holds about that many bytes.
std::unique_ptr<CQELDoc> MakeDocument(std::uintmax_t bytes)
{
    StartWx();
    auto doc = std::make_unique<CQELDoc>();
    if (!doc->OnNewDocument())
        std::abort();
    if (bytes == 0)
        return doc;
    // About a third of the file in load models of 100 axles, the rest in
    // bridges; each written as about 415 and 12,500 bytes.
    for (std::uintmax_t i = 0; i < bytes / 3 / 12500; ++i)
    {
        auto model = std::make_shared<CLoadModel>(++doc->m_nLoadModels, "Axles");
        for (int axle = 0; axle < 100; ++axle)
            model->AddPointLoad(100.0 + axle * 0.37, 1.5 * axle);
        model->Finalize();
        doc->m_vLoadModel.push_back(model);
    }
    for (std::uintmax_t i = 0; i < bytes * 2 / 3 / 415; ++i)
        doc->m_vBridge.push_back(
            std::make_shared<CBridge>(++doc->m_nBridges, "Bridge of the study", kThreeSpan, 12.5 + i * 0.01));
    return doc;
}

void Save(benchmark::State& state, std::uintmax_t bytes)
{
    auto doc = MakeDocument(bytes);
    const fs::path path = BenchFolder() / "save.qel";
    for (auto _ : state)
        if (!doc->OnSaveDocument(path.string()))
            state.SkipWithError("not saved");
    state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    fs::remove_all(path.parent_path());
}

void Open(benchmark::State& state, std::uintmax_t bytes)
{
    const fs::path path = BenchFolder() / "open.qel";
    if (!MakeDocument(bytes)->OnSaveDocument(path.string()))
        state.SkipWithError("not saved");
    for (auto _ : state)
    {
        CQELDoc doc;
        if (!doc.OnOpenDocument(path.string()))
            state.SkipWithError("not opened");
    }
    state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    fs::remove_all(path.parent_path());
}

// The peak resident memory from now on, in MiB.
struct CPeak
{
    CPeak()
    {
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w"))
        {
            std::fputs("5", f);
            std::fclose(f);
        }
        m_start = StatusKiB("VmRSS:");
    }
    double GrownMiB() const { return (StatusKiB("VmHWM:") - m_start) / 1024.0; }

    static double StatusKiB(const char* key)
    {
        double kib = 0.0;
        if (std::FILE* f = std::fopen("/proc/self/status", "r"))
        {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, key, std::strlen(key)) == 0)
                    kib = std::atof(line + std::strlen(key));
            std::fclose(f);
        }
        return kib;
    }

    double m_start = 0.0;
};

// A document whose file would be 1 % past the largest a document may have:
// uniform loads, the most bytes of file for the least memory. Save refuses
// it; the counter gives the memory that took, beyond what the process had
// held before.
void BM_SaveRefusedPastTheSizeLimit(benchmark::State& state)
{
    StartWx();
    auto doc = std::make_unique<CQELDoc>();
    if (!doc->OnNewDocument())
        std::abort();
    // 78 bytes of file a load, as the document's models write them.
    const auto nLoads = static_cast<std::size_t>(1.01 * static_cast<double>(std::uint64_t{1} << 30) / 78.0);
    for (std::size_t n = 0; n < nLoads; n += 100000)
    {
        auto model = std::make_shared<CLoadModel>(++doc->m_nLoadModels, "Loads");
        for (std::size_t i = 0; i < 100000; ++i)
            model->AddUDL(1.0 + static_cast<double>(i % 97));
        doc->m_vLoadModel.push_back(model);
    }
    const fs::path path = BenchFolder() / "large.qel";
    double grown = 0.0;
    for (auto _ : state)
    {
        const CPeak peak;
        if (doc->OnSaveDocument(path.string()))
            state.SkipWithError("saved");
        grown = peak.GrownMiB();
    }
    state.counters["peak_MiB"] = grown;
    fs::remove_all(path.parent_path());
}

// A file of 101 sets of 10,000 bridges, as the first version with every
// area of the program saved it: opened, and every bridge built.
void BM_OpenMillionBridges(benchmark::State& state)
{
    StartWx();
    const fs::path path = BenchFolder() / "sets.qel";
    {
        auto doc = std::make_unique<CQELDoc>();
        if (!doc->OnNewDocument())
            std::abort();
        for (unsigned i = 0; i < 101; ++i)
            doc->m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(++doc->m_nBridgeSets, CString("Full"), 1.0,
                                                                     50.0, CBridgeSet::kMaxBridges, kThreeSpan));
        if (!doc->OnSaveDocument(path.string()))
            state.SkipWithError("not saved");
    }
    for (auto _ : state)
    {
        CQELDoc doc;
        if (!doc.OnOpenDocument(path.string()))
            state.SkipWithError("not opened");
    }
    fs::remove_all(path.parent_path());
}

void BM_SaveNewDocument(benchmark::State& state)
{
    Save(state, 0);
}
void BM_OpenNewDocument(benchmark::State& state)
{
    Open(state, 0);
}
void BM_Save20MiBDocument(benchmark::State& state)
{
    Save(state, kMediumBytes);
}
void BM_Open20MiBDocument(benchmark::State& state)
{
    Open(state, kMediumBytes);
}
} // namespace

BENCHMARK(BM_SaveNewDocument)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenNewDocument)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Save20MiBDocument)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Open20MiBDocument)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SaveRefusedPastTheSizeLimit)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenMillionBridges)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
