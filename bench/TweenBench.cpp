// Tween update cost: 1,000 concurrent endless sequences of the game's kinds (yoyo moves, turns,
// pulses, a paused fade per pass, a punch with a callback), each on its own linked object, driven
// at the 1/60 s step. Reports the update's cost per sequence per frame.
// Usage: TweenBench [frames]   (default 2000)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    constexpr int kSequences = 1000;
    // atoi gives 0 for text that is not a number, so such input ends up as 10 frames, like any
    // value below 10. The callback check after the run relies on that minimum.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("xe-tween-bench-" + std::to_string(rd()));
    fs::create_directories(dir / "content");
    fs::create_directories(dir / "data");
    {
        eng::EngineConfig cfg;
        cfg.contentRoot = dir / "content";
        cfg.dataDir = dir / "data";
        eng::Engine engine(cfg);
        std::vector<eng::SequenceRef> seqs;
        long callbacks = 0;
        for (int i = 0; i < kSequences; ++i) {
            eng::GameObject* go = engine.CreateObject("o" + std::to_string(i));
            auto* sr = go->AddComponent<eng::SpriteRenderer>();
            eng::Transform* tr = go->transform();
            auto seq = eng::Sequence::Create();
            // Durations run from 0.30 s to 0.46 s. As 17 and 5 share no factor, each of the five
            // kinds gets all 17 durations, which keeps the loop ends from falling into the same
            // frame.
            const float t = 0.3f + 0.01f * static_cast<float>(i % 17);
            switch (i % 5) {
                case 0:
                    seq->Append(eng::Tweens::MoveLocal(tr, {10, 20, 0}, t)).SetLoops(-1, eng::LoopType::Yoyo);
                    break;
                case 1:
                    seq->Append(eng::Tweens::RotateLocal(tr, {0, 0, 15}, t))
                        .SetLoops(-1, eng::LoopType::Yoyo);
                    break;
                case 2:
                    seq->Append(eng::Tweens::ScaleLocal(tr, {1.2f, 1.2f, 1}, t / 2))
                        .SetLoops(-1, eng::LoopType::Yoyo);
                    break;
                case 3:
                    // The start callback makes the sprite opaque, so the fade to 0 has a full
                    // range to cover. With the interval in front, one pass lasts 0.2 s plus t,
                    // from 0.50 s to 0.66 s.
                    seq->OnStart([sr] { sr->color.a = 1; })
                        .PrependInterval(0.2f)
                        .Append(eng::Tweens::FadeSprite(sr, 0, t))
                        .SetLoops(-1, eng::LoopType::Restart);
                    break;
                default:
                    // The callback is appended after the punch, so the counter moves only once a
                    // punch has run to its end.
                    seq->Append(eng::Tweens::PunchScale(tr, {-0.1f, 0.2f, 0}, t, 12, 1))
                        .AppendCallback([&callbacks] { ++callbacks; })
                        .SetLoops(-1, eng::LoopType::Restart);
                    break;
            }
            seq->SetLink(go);
            seqs.push_back(seq);
        }
        eng::TweenManager& tweens = engine.tweens();
        constexpr float kStep = 1.0f / 60.0f;
        // Ten steps cover about 0.167 s, less than the shortest punch, so callbacks first come in
        // the timed part. With the minimum of 10 timed frames the total is 20 steps, about 0.333
        // s, which still lets the 0.30 s punch of object 34 finish.
        for (int i = 0; i < 10; ++i) tweens.Update(kStep);  // started, captured, warmed up
        auto perFrame = bench::TimeRuns(frames, [&] { tweens.Update(kStep); });
        // microseconds per frame for 1,000 sequences = nanoseconds per sequence
        for (double& v : perFrame) v = v * 1000.0 / kSequences;
        // The sequences loop without end, so a count other than 1000 would mean that the division
        // above used the wrong number.
        if (tweens.ActiveCount() != kSequences || callbacks == 0) {
            std::fprintf(stderr, "TweenBench: the sequences did not run as set up\n");
            return 1;
        }
        std::printf("Tween bench: %d sequences, %d frames\n", kSequences, frames);
        bench::Report("Tweens: update, per running sequence", bench::Summarise(perFrame), "ns");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
