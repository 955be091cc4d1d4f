// Start-up of the main window to a visible window with the demo save state
// open, beside its floors (an empty window of the same size shown the same
// way, and the same open without a window); and the resident memory after opening an 8 MB save state, beside the
// resident memory of the process before the window existed.

#include "demo/DemoState.h"
#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "ui/TextureToolDlg.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vx {
namespace {

// The working folder and the pictures stay in this run's own folder.
test::TempDir& BenchFolder() {
    static test::TempDir folder;
    return folder;
}

const std::string& DemoStatePath() {
    static const std::string path = [] {
        const std::string file = BenchFolder().File("demo.tn");
        WriteDemoSaveState(file);
        return file;
    }();
    return path;
}

const std::string& EightMegabyteStatePath() {
    static const std::string path = [] {
        CMemoryImage image;
        CSaveStateBuilder builder(image);
        builder.AddTextureMix(300, 7);
        image.m_is8MB = 1;
        const std::string file = BenchFolder().File("eight.tn");
        builder.Save(file);
        return file;
    }();
    return path;
}

void ShowUntilExposed(QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

// VmRSS of /proc/self/status in kB.
double ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

void BM_EmptyWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        QDialog window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setFixedSize(kMainWindowWidth, kMainWindowHeight);
        ShowUntilExposed(window);
    }
}
BENCHMARK(BM_EmptyWindowShown)->Unit(benchmark::kMillisecond);

// The floor of the window's start-up: the same open with its thumbnails,
// without any window.
void BM_DemoStateOpenedWithoutWindow(benchmark::State& state) {
    for (auto _ : state) {
        CToolState tool(DefaultToolFolders());
        tool.SetThumbnailsEnabled(true);
        benchmark::DoNotOptimize(tool.OpenSaveState(DemoStatePath()).status);
        tool.ClearWorkSubfolder();
    }
}
BENCHMARK(BM_DemoStateOpenedWithoutWindow)->Unit(benchmark::kMillisecond);

void BM_MainWindowShownWithDemoState(benchmark::State& state) {
    const QString demo = QString::fromStdString(DemoStatePath());
    for (auto _ : state) {
        CTextureToolDlg dialog(DefaultToolFolders());
        dialog.OpenSaveState(demo);
        ShowUntilExposed(dialog);
        benchmark::DoNotOptimize(dialog.TextureList()->count());
    }
}
BENCHMARK(BM_MainWindowShownWithDemoState)->Unit(benchmark::kMillisecond);

// The resident memory of the process with Qt started and no window yet.
double g_residentAtStart = 0;

namespace {

void BM_ResidentAfterOpeningEightMegabytes(benchmark::State& state) {
    const QString eight = QString::fromStdString(EightMegabyteStatePath());
    const double before = g_residentAtStart;
    double after = 0;
    for (auto _ : state) {
        CTextureToolDlg dialog(DefaultToolFolders());
        dialog.OpenSaveState(eight);
        ShowUntilExposed(dialog);
        after = ResidentKilobytes();
    }
    state.counters["rss_before_MB"] = before / 1024.0;
    state.counters["rss_open_MB"] = after / 1024.0;
}
BENCHMARK(BM_ResidentAfterOpeningEightMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path runtime = vx::BenchFolder().Path() / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    QApplication app(argc, argv);
    vx::g_residentAtStart = vx::ResidentKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
