// The game against its floor, side by side in one run: a bare SDL2 program (bench/floor) that
// opens the same window with the same software renderer and draws exactly what the game drew
// (the game's frame trace, --frame-trace, gives every drawing call). Ours and the floor's runs
// alternate; each figure is the median of the runs. Window figures are taken in a private Xvfb
// at 1080x1920.
//   GameVsFloorBench [--tsv] [--runs N] [--frames N] [--install DIR] [--keep DIR]
// --install: the folder `cmake --install --strip` filled (for the installed size: the files' bytes,
// not the disk blocks they take); --keep: leave the traces and draw lists there.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ColdStart.h"
#include "ProcessRun.h"
#include "SessionTrace.h"
#include "XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

// Passed as --size to the game's windows and to the floor programs alike, since the ratios mean
// something only when both sides fill the same number of pixels.
const char* kSize = "1080x1920";

// Where the programs, the content and the walkthrough script are, plus tmp, the work folder that
// receives scripts, error output, draw lists and the data folders of each launch.
struct Paths {
    fs::path game, content, floorOnce, floorFrames, walkthrough, tmp;
};

// Takes a copy because it sorts. An even count gives the upper of the two middle values: four
// samples give index 2. No samples give NAN, which Fmt prints as a dash.
double Median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// With 300 samples this picks index 297 of the sorted values. With 100 or fewer it is simply the
// largest.
double P99(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// Exits at once without reaching the clean-up at the end of main, so an .err file named in the
// message can still be read.
[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "GameVsFloorBench: %s\n", why.c_str());
    std::exit(1);
}

// Every room view, by template name, walls first.
std::vector<std::string> Views(const fs::path& content) {
    // Directory iteration has no fixed order, so both lists are sorted to make every run visit the
    // views in the same order. A missing folder gives an empty list. A name must be longer than
    // the suffix: "c1_Wall" is a wall, while a bare "_Wall" would go with the others.
    std::vector<std::string> walls, others;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(content / "Templates" / "Rooms", ec)) {
        if (e.path().extension() != ".json") continue;
        std::string name = e.path().stem().string();
        (name.size() > 5 && name.compare(name.size() - 5, 5, "_Wall") == 0 ? walls : others).push_back(name);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(others.begin(), others.end());
    walls.insert(walls.end(), others.begin(), others.end());
    return walls;
}

// The loading canvas's designed showing time: the fade before the next scene loads.
double LoadingFadeSeconds(const fs::path& content) {
    // Parsing runs with exceptions off, so a missing or malformed file ends in the discarded check
    // below and a readable message.
    std::ifstream in(content / "Templates" / "UI" / "LoadingCanvas.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) Fail("cannot read Templates/UI/LoadingCanvas.json");
    // The first matching component found among the children decides. Its duration and delay are
    // added, so 0.5 and 0.1 would give 0.6 s. Finding none is fatal, because the scene switch
    // figure is stated less this fade.
    for (auto& child : doc.value("children", nlohmann::json::array()))
        for (auto& c : child.value("components", nlohmann::json::array()))
            if (c.value("type", "").find("DOTweenSetting") != std::string::npos)
                return c.value("_showingDurationForFade", 0.0) + c.value("_showingDelayForFade", 0.0);
    Fail("Templates/UI/LoadingCanvas.json: no showing fade on the canvas's first child");
}

// Title -> main game -> past the how-to screen -> one move right -> every view -> `busiest`'s frames.
std::string SessionScript(const std::vector<std::string>& views, const std::string& busiest, int frames) {
    // The words after "echo @" are the marks main later looks up with SessionTrace::Mark, so a
    // mark renamed here must be renamed there too. The survey passes an empty `busiest` and gets a
    // script without the last stage.
    std::ostringstream s;
    s << "frames 2\necho @switch\ntap Title/StartButton\nwait-scene MainGame 5\nframes 2\n"
      << "wait-absent LoadingCanvas 3\nwait-input-free 2\n";
    // The first four pages share one pattern. The fifth stands apart because after it the script
    // waits for the whole canvas to go and for input to be free again.
    for (int p = 1; p <= 4; ++p) s << "tap HowToCanvas/Panel/Page" << p << "/OkButton\nwait 0.4\n";
    // The move must start from c1_Wall, since the report labels that row c1_Wall -> c2_Wall.
    s << "tap HowToCanvas/Panel/Page5/OkButton\nwait-absent HowToCanvas 2\nwait-input-free 1\nframes 30\n"
      << "expect-view c1_Wall\necho @move\ntap MovePanel/RightButton\nframes 20\necho @move-done\n";
    // Each view gets its own mark and then two frames, so its drawing calls lie between its mark
    // and the next one. The closing mark does the same for the last view.
    for (auto& v : views) s << "echo @view " << v << "\nview " << v << "\nframes 2\n";
    s << "echo @views-done\n";
    if (!busiest.empty())
        s << "view " << busiest << "\nframes 30\necho @frames\nframes " << frames << "\necho @frames-done\n";
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// spawned program opens it.
void WriteFile(const fs::path& f, const std::string& text) {
    std::ofstream(f) << text;
}

// Writes one drawing call per line, the form the floor programs are given. A null `d` stops the
// benchmark here instead of giving the floor an empty list to draw.
void WriteOps(const fs::path& f, const bench::TraceDraws* d) {
    if (!d) Fail("the trace has no drawing calls for " + f.filename().string());
    std::ofstream o(f);
    for (auto& op : d->ops) o << op << "\n";
}

// Finds the first line that starts with the key and a space, then reads numbers up to index
// `which`. From "frame_cpu_ms 1.8 2.4", index 0 gives 1.8 and index 1 gives 2.4. The space keeps a
// key from matching a longer one that begins the same way. No such line gives NAN.
double Number(const std::string& out, const std::string& key, int which = 0) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + " ", 0) == 0) {
            std::istringstream f(line.substr(key.size() + 1));
            double v = NAN;
            for (int i = 0; i <= which; ++i) f >> v;
            return v;
        }
    return NAN;
}

// Sum of drawn sprite area: what a software renderer pays for a view.
double DrawnArea(const bench::TraceDraws* d) {
    // Fields are split at tabs and counted from 0: field 1 is the kind of call, and fields 8 and 9
    // are multiplied, so a 200 by 300 sprite adds 60000. Overlapping sprites each count in full,
    // as each is painted. `d` must not be null; main checks it before calling.
    double a = 0;
    for (auto& line : d->ops) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        if (f.size() > 9 && f[1] == "sprite") a += std::atof(f[8].c_str()) * std::atof(f[9].c_str());
    }
    return a;
}

// Accepts a single file or a folder, whose regular files are summed at every depth. A path that
// does not exist counts as 0.
double FilesBytes(const fs::path& p) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return static_cast<double>(fs::file_size(p, ec));
    double total = 0;
    for (auto& e : fs::recursive_directory_iterator(p, ec))
        if (e.is_regular_file(ec)) total += static_cast<double>(e.file_size(ec));
    return total;
}

// One line of the report. NAN in `ours` or `floor` means there is no such figure, and NAN in
// `limit` means there is no target. `ratioTarget` says what the limit applies to: ours divided by
// floor when true, our own figure when false. `target` is only the text shown, so it must be kept
// in step with `limit`.
struct Row {
    std::string figure, unit;
    double ours = NAN, floor = NAN;
    std::string target;  // "<= 1.5x", "<= 10 MB", ""
    double limit = NAN;
    bool ratioTarget = true;
};

std::string Fmt(double v, int digits) {
    if (std::isnan(v)) return "—";
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// Keeps about three significant digits in the table: 123.4 prints as 123, 12.34 as 12.3, 1.234 as
// 1.23 and 0.1234 as 0.123.
int Digits(double v) { return std::fabs(v) >= 100 ? 0 : std::fabs(v) >= 10 ? 1 : std::fabs(v) >= 1 ? 2 : 3; }

}  // namespace

// A survey session comes first because later steps need its results: the title's draw list for the
// cold starts, and the busiest view for the script that every measured run plays. The walkthrough
// and the installed size are measured once the runs are over, and then the rows are built and
// printed.
int main(int argc, char** argv) {
    bool tsv = false;
    int runs = 5, frames = 300;
    fs::path install, keep;
    // atoi turns text that is no number into 0, which the lower bounds lift to 1 run or 10 frames.
    // An option that needs a value but comes last matches no branch and is reported as unknown.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--tsv") tsv = true;
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else if (a == "--install" && i + 1 < argc) install = argv[++i];
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else Fail("unknown argument " + a + " (see the header of bench/GameVsFloorBench.cpp)");
    }
    Paths p;
    // The build's programs and content are located from this executable, so the benchmark can be
    // started from any directory.
    fs::path benchDir = fs::canonical("/proc/self/exe").parent_path();
    p.game = benchDir.parent_path() / "xmas-escape";
    p.content = benchDir.parent_path() / "content";
    p.floorOnce = benchDir / "floor" / "floor-once";
    p.floorFrames = benchDir / "floor" / "floor-frames";
    p.walkthrough = fs::path(XE_SOURCE_DIR) / "tests" / "scenario" / "walkthrough.script";
    for (const fs::path& f : {p.game, p.content, p.floorOnce, p.floorFrames, p.walkthrough})
        if (!fs::exists(f)) Fail(f.string() + " is missing (build everything first)");
    // The process id keeps benchmarks running at the same time out of each other's folder.
    p.tmp = keep.empty() ? fs::temp_directory_path() / ("xe-floor-bench-" + std::to_string(getpid())) : keep;
    fs::create_directories(p.tmp);

    // A private display: the figures must not depend on the desktop's GPU.
    unsetenv("DISPLAY");
    // The screen is larger than the 1080x1920 window, which therefore fits on it whole.
    bench::XvfbDisplay x("1200x2000x24");
    if (x.display().empty()) Fail("Xvfb did not start (install xvfb)");
    // SpawnPiped hands this process's environment to its children, so these settings reach the
    // game and the floor alike. A renderer choice inherited from the shell is removed, as it would
    // change what is being compared.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");

    const std::vector<std::string> views = Views(p.content);
    const double fade = LoadingFadeSeconds(p.content);
    int dataN = 0;
    // Each call names a new folder, so no launch starts from what an earlier one stored.
    auto freshData = [&] { return (p.tmp / ("data" + std::to_string(dataN++))).string(); };
    // Plays a script in the game's window and returns the result, whose standard output is the
    // frame trace. The name ties the script, the error output and the optional trace together. A
    // non-zero status ends the benchmark.
    auto session = [&](const std::string& script, const std::string& name) {
        fs::path file = p.tmp / (name + ".script");
        WriteFile(file, script);
        auto r = bench::RunProcess({p.game.string(), "--window", "--script", file.string(), "--frame-trace", "--size",
                                    kSize, "--content", p.content.string(), "--data-dir", freshData()},
                                   (p.tmp / (name + ".err")).string());
        if (r.status != 0) Fail("the game's session " + file.string() + " failed (" + std::to_string(r.status) +
                                "); see " + (p.tmp / (name + ".err")).string());
        if (!keep.empty()) WriteFile(p.tmp / (name + ".trace"), r.out);
        return r;
    };

    // A first session finds what each frame draws and which view draws the most.
    if (!tsv) std::fprintf(stderr, "GameVsFloorBench: finding the views' drawing calls...\n");
    bench::ProcessResult first = session(SessionScript(views, "", frames), "survey");
    bench::SessionTrace survey(first.out);
    long switchAt = survey.Mark("switch"), moveAt = survey.Mark("move"), moveDone = survey.Mark("move-done");
    // At least one frame has to precede the switch mark, because the title's draw list is taken
    // from the first frame.
    if (switchAt < 1 || moveAt < 0 || moveDone < 0) Fail("the survey's trace lacks its marks");
    WriteOps(p.tmp / "title.ops", survey.LastDrawsBefore(1));
    std::vector<fs::path> everyView{p.tmp / "title.ops"};
    std::string busiest;
    double busiestArea = -1;
    // A view's picture is the last set of calls before the next view's mark; the last view is
    // bounded by views-done.
    for (size_t i = 0; i < views.size(); ++i) {
        long at = survey.Mark("view " + views[i]);
        long next = i + 1 < views.size() ? survey.Mark("view " + views[i + 1]) : survey.Mark("views-done");
        const bench::TraceDraws* d = survey.LastDrawsBefore(static_cast<size_t>(next));
        // Calls recorded before the view's own mark belong to the view shown earlier, so accepting
        // them would file the wrong picture under this name.
        if (at < 0 || !d || d->afterFrame < static_cast<size_t>(at)) Fail("no drawing calls for view " + views[i]);
        fs::path f = p.tmp / (views[i] + ".ops");
        WriteOps(f, d);
        everyView.push_back(f);
        double area = DrawnArea(d);
        // Starting from -1 lets even a view with no sprites be chosen, and the strict comparison
        // keeps the earlier view on a tie.
        if (area > busiestArea) busiestArea = area, busiest = views[i];
    }
    const std::string script = SessionScript(views, busiest, frames);

    // These lists gain one entry per run. A p99 list holds each run's own p99, and the report
    // shows the median of those.
    std::vector<double> coldOurs, coldFloor, switchOurs, switchFloor, moveOurs, moveFloor;
    std::vector<double> renderOurs, renderOursP99, logicOurs, logicOursP99, renderFloor, renderFloorP99;
    std::vector<double> memOurs, memFloor;
    for (int run = 0; run < runs; ++run) {
        if (!tsv) std::fprintf(stderr, "GameVsFloorBench: run %d of %d\n", run + 1, runs);
        // Cold start: a player's launch against the floor drawing the title's first frame.
        auto g = bench::TimeToMarker({p.game.string(), "--size", kSize, "--content", p.content.string(), "--data-dir",
                                      freshData()},
                                     "Window: first frame presented");
        auto f = bench::TimeToMarker({p.floorOnce.string(), "--size", kSize, "--hold", (p.tmp / "title.ops").string()},
                                     "first frame presented");
        // TimeToMarker leaves ms at -1 when the marker does not come before its time limit or the
        // end of the output.
        if (g.ms < 0 || f.ms < 0) Fail("a cold start did not show its first frame");
        coldOurs.push_back(g.ms);
        coldFloor.push_back(f.ms);

        // One session: the scene switch, a move, every view, the busiest view's frames.
        bench::ProcessResult s = session(script, "run" + std::to_string(run));
        bench::SessionTrace t(s.out);
        auto& fr = t.frames;
        long sw = t.Mark("switch"), mv = t.Mark("move"), fa = t.Mark("frames"), fb = t.Mark("frames-done");
        // fb may equal the number of frames, since the loop over the busiest view stops before it.
        if (sw < 0 || mv < 0 || fa < 0 || fb < 0 || static_cast<size_t>(fb) > fr.size()) Fail("a session's marks are missing");
        // The switch: from the click (the release frame) to the first frame drawn in the main game,
        // each frame taking at least 1/60 s as in the real-time loop, less the designed fade.
        size_t k = static_cast<size_t>(sw) + 2;
        while (k < fr.size() && fr[k - 1].scene != "MainGame") ++k;
        if (k >= fr.size()) Fail("the main game never showed");
        double paced = 0;
        // A frame that took 4 ms counts as 16.7 ms, and one that took 30 ms counts as 30. With a
        // total of 0.75 s and a fade of 0.5 s, the figure is 250 ms.
        for (size_t i = static_cast<size_t>(sw) + 1; i <= k; ++i) paced += std::max(fr[i].wall - fr[i - 1].wall, 1.0 / 60);
        switchOurs.push_back((paced - fade) * 1e3);
        // The bound is exclusive, so k + 1 takes in the calls of frame k itself.
        WriteOps(p.tmp / "main-first.ops", t.LastDrawsBefore(k + 1));
        // The move: CPU from the click to the end of the last frame that still rasterised.
        size_t press = static_cast<size_t>(mv), end = press + 1;
        while (end + 1 < fr.size() && fr[end + 1].loads > fr[end].loads) ++end;
        // `cpu` is a running total too, so the difference covers the frames after the press up to
        // and including `end`.
        moveOurs.push_back((fr[end].cpu - fr[press].cpu) * 1e3);
        WriteOps(p.tmp / "move-from.ops", t.LastDrawsBefore(press + 1));
        WriteOps(p.tmp / "move-to.ops", t.LastDrawsBefore(end + 1));
        // The busiest view's frames.
        std::vector<double> render, logic;
        // Starts one frame after the mark because each sample is a difference from the frame
        // before.
        for (size_t i = static_cast<size_t>(fa) + 1; i < static_cast<size_t>(fb); ++i) {
            double total = fr[i].cpu - fr[i - 1].cpu, draw = fr[i].render + fr[i].present;
            render.push_back(draw * 1e3);
            // Logic is what remains once drawing and presenting are taken off: 2.5 ms in total
            // with 2.3 ms of drawing leaves 0.2 ms. Small differences between clock readings could
            // push it below zero, hence the floor at 0.
            logic.push_back(std::max(0.0, total - draw) * 1e3);
        }
        WriteOps(p.tmp / "busiest.ops", t.LastDrawsBefore(static_cast<size_t>(fb)));
        renderOurs.push_back(Median(render));
        renderOursP99.push_back(P99(render));
        logicOurs.push_back(Median(logic));
        logicOursP99.push_back(P99(logic));
        memOurs.push_back(s.peakRssMb);

        // The floor's side of the same.
        auto sf = bench::RunProcess({p.floorOnce.string(), "--size", kSize, (p.tmp / "main-first.ops").string()});
        // The old view's list goes in with --warm ahead of the new one, because the game too had
        // already drawn the old view when the tap came.
        auto mf = bench::RunProcess({p.floorOnce.string(), "--size", kSize, "--warm", (p.tmp / "move-from.ops").string(),
                                     (p.tmp / "move-to.ops").string()});
        auto ff = bench::RunProcess({p.floorFrames.string(), "--size", kSize, "--frames", std::to_string(frames),
                                     (p.tmp / "busiest.ops").string()});
        // One process draws the title and every view, so its peak memory answers to a game session
        // that showed them all.
        std::vector<std::string> all{p.floorOnce.string(), "--size", kSize};
        for (auto& v : everyView) all.push_back(v.string());
        auto af = bench::RunProcess(all);
        if (sf.status != 0 || mf.status != 0 || ff.status != 0 || af.status != 0) Fail("a floor program failed");
        switchFloor.push_back(Number(sf.out, "wall_ms"));
        moveFloor.push_back(Number(mf.out, "cpu_ms"));
        // The frame_cpu_ms line carries two numbers, taken here as the median and the p99.
        renderFloor.push_back(Number(ff.out, "frame_cpu_ms", 0));
        renderFloorP99.push_back(Number(ff.out, "frame_cpu_ms", 1));
        memFloor.push_back(af.peakRssMb);
    }

    // The whole walkthrough headless: game seconds per wall second.
    bench::ProcessResult counted = bench::RunProcess({p.game.string(), "--script", p.walkthrough.string(), "--frame-trace",
                                                      "--content", p.content.string(), "--data-dir", freshData()});
    if (counted.status != 0) Fail("the walkthrough failed");
    // Each traced frame stands for 1/60 s of game time, so 36000 frames are 600 s. The timed runs
    // below leave out --frame-trace, so writing the trace does not slow them.
    double gameSeconds = bench::SessionTrace(counted.out).frames.size() / 60.0;
    std::vector<double> speed;
    for (int run = 0; run < runs; ++run) {
        auto w = bench::RunProcess({p.game.string(), "--script", p.walkthrough.string(), "--content", p.content.string(),
                                    "--data-dir", freshData()});
        if (w.status != 0) Fail("the walkthrough failed");
        // Wall time includes the program's start and exit. 600 game seconds in 12000 ms give 50.
        speed.push_back(gameSeconds / (w.wallMs / 1e3));
    }

    // Installed size: the executable and its content, against the floor's programs and pictures.
    double installedMb = NAN, floorMb = NAN;
    // Without --install both sizes stay NAN and the row shows dashes.
    if (!install.empty()) {
        installedMb = (FilesBytes(install / "xmas-escape") + FilesBytes(install / "content")) / 1e6;
        // A set, because views share pictures and each file should count once. The picture's path
        // is the last field of a sprite line.
        std::set<std::string> pictures;
        for (auto& v : everyView) {
            std::ifstream in(v);
            std::string line;
            while (std::getline(in, line)) {
                size_t tab = line.rfind('\t');
                if (line.rfind("@op\tsprite", 0) == 0 && tab != std::string::npos) pictures.insert(line.substr(tab + 1));
            }
        }
        floorMb = FilesBytes(p.floorOnce) + FilesBytes(p.floorFrames);
        for (auto& pic : pictures) floorMb += FilesBytes(pic);
        floorMb /= 1e6;
    }

    const double frameBudgetMs = 1000.0 / 60;
    std::vector<Row> rows;
    rows.push_back({"cold start to the title's first frame", "ms", Median(coldOurs), Median(coldFloor), "<= 1.5x", 1.5});
    rows.push_back({"scene switch, start tap to the main game's first frame, less the " + Fmt(fade, 2) + " s fade", "ms",
                    Median(switchOurs), Median(switchFloor), "", NAN});
    rows.push_back({"room move c1_Wall -> c2_Wall, CPU from the tap to the new view's first frame", "ms",
                    Median(moveOurs), Median(moveFloor), "<= 1.3x", 1.3});
    rows.push_back({"frame rendering CPU, " + busiest + ", median", "ms", Median(renderOurs), Median(renderFloor),
                    "<= 1.3x", 1.3});
    rows.push_back({"frame rendering CPU, " + busiest + ", p99", "ms", Median(renderOursP99), Median(renderFloorP99), "",
                    NAN});
    // One percent of a 16.67 ms frame is about 0.167 ms. The floor has no game logic, so the limit
    // applies to our figure itself.
    Row logic{"frame game logic CPU, " + busiest + ", median", "ms", Median(logicOurs), NAN, "<= 1% of 60 Hz",
              frameBudgetMs * 0.01, false};
    rows.push_back(logic);
    rows.push_back({"frame game logic CPU, " + busiest + ", p99", "ms", Median(logicOursP99), NAN, "", NAN, false});
    rows.push_back({"peak resident memory after every view", "MB", Median(memOurs), Median(memFloor), "<= 1.5x", 1.5});
    rows.push_back({"installed size (stripped executable + content, file bytes)", "MB", installedMb, floorMb, "<= 10 MB",
                    10, false});
    rows.push_back({"whole walkthrough headless, game s per wall s", "x", Median(speed), NAN, "", NAN, false});

    // NAN on either side carries through the division and prints as a dash.
    auto ratioOf = [](const Row& r) { return r.ours / r.floor; };
    auto met = [&](const Row& r) -> std::string {
        if (std::isnan(r.limit) || std::isnan(r.ours)) return "—";
        double v = r.ratioTarget ? ratioOf(r) : r.ours;
        return v <= r.limit ? "yes" : "no";
    };
    // Tab-separated output has a fixed three decimals for other programs to read; the padded table
    // below rounds by size.
    if (tsv) {
        std::printf("figure\tours\tfloor\tratio\ttarget\tmet\n");
        for (auto& r : rows)
            std::printf("%s (%s)\t%s\t%s\t%s\t%s\t%s\n", r.figure.c_str(), r.unit.c_str(), Fmt(r.ours, 3).c_str(),
                        Fmt(r.floor, 3).c_str(), Fmt(ratioOf(r), 3).c_str(), r.target.empty() ? "—" : r.target.c_str(),
                        met(r).c_str());
        return 0;
    }
    std::vector<std::vector<std::string>> cells{{"figure", "ours", "floor", "ratio", "target", "met"}};
    for (auto& r : rows)
        cells.push_back({r.figure + " (" + r.unit + ")", Fmt(r.ours, Digits(r.ours)), Fmt(r.floor, Digits(r.floor)),
                         Fmt(ratioOf(r), 2), r.target.empty() ? "—" : r.target, met(r)});
    std::vector<size_t> width(6, 0);
    // In UTF-8 every byte after a character's first has the form 10xxxxxx and is skipped. The dash
    // for a missing value takes three bytes but counts as one column, so the padding stays
    // aligned.
    auto len = [](const std::string& s) {  // columns, not bytes
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (auto& row : cells)
        for (size_t c = 0; c < 6; ++c) width[c] = std::max(width[c], len(row[c]));
    std::printf("Game vs the bare SDL2 floor: %d runs each, medians; %s window, SDL software renderer, Xvfb %s\n",
                runs, kSize, x.display().c_str());
    for (size_t r = 0; r < cells.size(); ++r) {
        std::string line = "|";
        for (size_t c = 0; c < 6; ++c) {
            std::string pad(width[c] - len(cells[r][c]), ' ');
            // The first column is aligned left and the figures right.
            line += " " + (c == 0 ? cells[r][c] + pad : pad + cells[r][c]) + " |";
        }
        std::printf("%s\n", line.c_str());
        if (r == 0) {
            std::string sep = "|";
            // The rule under the heading is two wider than the cell for the spaces around it,
            // which makes the output a Markdown table.
            for (size_t c = 0; c < 6; ++c) sep += std::string(width[c] + 2, '-') + "|";
            std::printf("%s\n", sep.c_str());
        }
    }
    // A folder given with --keep is left alone; only the benchmark's own temporary one is removed.
    if (keep.empty()) {
        std::error_code ec;
        fs::remove_all(p.tmp, ec);
    }
    return 0;
}
