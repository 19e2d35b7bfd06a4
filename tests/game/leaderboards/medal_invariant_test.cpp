// Medal accounting over whole play sessions. Seeded random runs of games ended on the results panel,
// sign-ins and sign-outs, submissions that fail, come back late or never, or get through only after
// the launch ended, and relaunches over the same data folder, against the local provider and against
// a fake remote service that outlives every launch. After every step: local counts never fall, no
// count and no board holds a medal twice, the unsynced medals are exactly what the board still
// lacks, and an idle client has counted every medal locally. A failing run prints its seed and its
// steps, which replay as a table row, and the fewest of them that still fail.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/fake_game_services.hpp"
#include "engine/services/local_game_services.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/end_panel.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/scenes.hpp"
#include "test_support/temp_dir.hpp"

using game::MedalCounts;

namespace {

enum class Provider { Local, Fake };

const char* nameOf(Provider p) { return p == Provider::Local ? "local" : "fake"; }

std::string text(const MedalCounts& c) {
    return std::to_string(c.gold) + "/" + std::to_string(c.silver) + "/" + std::to_string(c.bronse);
}
bool atLeast(const MedalCounts& a, const MedalCounts& b) {
    return a.gold >= b.gold && a.silver >= b.silver && a.bronse >= b.bronse;
}
MedalCounts minus(const MedalCounts& a, const MedalCounts& b) {
    return {a.gold - b.gold, a.silver - b.silver, a.bronse - b.bronse};
}
MedalCounts plus(const MedalCounts& a, const MedalCounts& b) {
    return {a.gold + b.gold, a.silver + b.silver, a.bronse + b.bronse};
}
long& countOf(MedalCounts& c, const std::string& medal) {
    return medal == "gold" ? c.gold : medal == "silver" ? c.silver : c.bronse;
}

// What the network does with the game's calls, until told otherwise.
struct Weather {
    /// ok; fail (not written, error reply); kept (written, error reply); lost (written, no reply);
    /// slow (written, the reply `submitMs` later); queued (held by the device's game service and
    /// written `submitMs` later, even when the launch has ended meanwhile, then the reply).
    std::string submit = "ok";
    double submitMs = 0;
    /// ok; fail; slow (the reply `loadMs` later).
    std::string load = "ok";
    double loadMs = 0;
};

// A submission the device's game service holds until it gets through.
struct Queued {
    std::string board;
    std::int64_t score = 0;
    double dueMs = 0;             ///< on the session's clock
    std::function<void()> reply;  ///< does nothing once the launch that sent it gave up on it
};

// The network between one launch and the service. The service answers on its own runtime (it
// outlives the launch); its answers come back on the game's runtime as the weather says. Signing
// out is the line's: the service keeps the account.
class Line : public engine::GameServices {
public:
    Line(engine::Runtime& game, engine::GameServices& remote, engine::Runtime& remoteRt, const Weather& weather,
         std::vector<Queued>& queued, const double& clockMs)
        : GameServices(game),
          remote_(remote),
          remoteRt_(remoteRt),
          weather_(weather),
          queued_(queued),
          clockMs_(clockMs) {}

    void signOut() { connected_ = false; }

    engine::Handle init(Callback<engine::GameReply> done) override {
        return deliver(std::move(done), ask<engine::GameReply>([&](auto cb) { return remote_.init(cb); }));
    }
    engine::Handle login(Callback<engine::GameReply> done) override {
        auto reply = ask<engine::GameReply>([&](auto cb) { return remote_.login(cb); });
        return deliver<engine::GameReply>(
            [this, done = std::move(done)](const engine::GameReply& r) {
                if (!r.isError) connected_ = true;
                if (done) done(r);
            },
            reply);
    }
    bool isConnected() const override { return connected_ && remote_.isConnected(); }
    engine::Handle loadLocalPlayer(Callback<engine::GamePlayersReply> done) override {
        if (!connected_) return deliver(std::move(done), error<engine::GamePlayersReply>());
        return deliver(std::move(done),
                       ask<engine::GamePlayersReply>([&](auto cb) { return remote_.loadLocalPlayer(cb); }));
    }
    engine::Handle loadPlayers(const std::vector<std::string>& ids,
                               Callback<engine::GamePlayersReply> done) override {
        return deliver(std::move(done),
                       ask<engine::GamePlayersReply>([&](auto cb) { return remote_.loadPlayers(ids, cb); }));
    }
    engine::Handle loadScores(const engine::GameScoresQuery& q, Callback<engine::GameScoresReply> done) override {
        if (!connected_ || weather_.load == "fail") return deliver(std::move(done), error<engine::GameScoresReply>());
        auto reply = ask<engine::GameScoresReply>([&](auto cb) { return remote_.loadScores(q, cb); });
        return deliver(std::move(done), reply, weather_.load == "slow" ? weather_.loadMs : 0);
    }
    engine::Handle submitScore(const std::string& board, std::int64_t score,
                               Callback<engine::GameReply> done) override {
        const std::string mode = weather_.submit;
        if (!connected_ || mode == "fail") return deliver(std::move(done), error<engine::GameReply>());
        if (mode == "queued") {
            auto live = std::make_shared<bool>(true);
            engine::Handle h = engine::Handle::make([live] { *live = false; });
            queued_.push_back({board, score, clockMs_ + weather_.submitMs, [live, h, done]() mutable {
                                   if (!*live) return;
                                   *live = false;
                                   h.finish();
                                   if (done) done(engine::GameReply{});
                               }});
            return h;
        }
        const auto reply = ask<engine::GameReply>([&](auto cb) { return remote_.submitScore(board, score, cb); });
        if (mode == "lost") return engine::Handle::make([] {});
        if (mode == "kept") return deliver(std::move(done), error<engine::GameReply>());
        return deliver(std::move(done), reply, mode == "slow" ? weather_.submitMs : 0);
    }

private:
    template <class Reply>
    static Reply error() {
        Reply r;
        r.isError = true;
        r.errorMessage = "the network is down";
        return r;
    }
    // The service's answer, fetched at once from its own runtime.
    template <class Reply, class Call>
    Reply ask(Call call) {
        std::optional<Reply> got;
        engine::Handle h = call(Callback<Reply>([&got](const Reply& r) { got = r; }));
        for (int i = 0; i < 4 && !got; ++i) remoteRt_.step();
        if (got) return *got;
        h.cancel();
        return error<Reply>();
    }

    engine::GameServices& remote_;
    engine::Runtime& remoteRt_;
    const Weather& weather_;
    std::vector<Queued>& queued_;
    const double& clockMs_;
    bool connected_ = false;
};

// One device playing against one service, step by step, with what it earned kept beside it.
class Session {
public:
    explicit Session(Provider provider) : provider_(provider) {
        if (provider == Provider::Fake) {
            fake_ = std::make_unique<engine::FakeGameServices>(remoteRt_);
            fake_->setLocalPlayer({"me", "Me"});
        } else {
            // A second connection to the device's boards, to read them beside the game.
            inspector_ = std::make_unique<engine::LocalGameServices>(remoteRt_, boardsFile(), "Me");
            inspector_->init(nullptr);
            inspector_->login(nullptr);
            remoteRt_.stepFrames(2);
        }
        relaunch();
    }
    ~Session() { launch_.reset(); }

    /// Runs one step (see `randomSteps` for the words), then one frame. Empty, or what went wrong.
    std::string run(const std::string& step) {
        std::istringstream in(step);
        std::string verb, a, b;
        in >> verb >> a >> b;
        if (verb == "win") {
            finish(a, b);
        } else if (verb == "replay") {
            finish(lastGame_, a);
        } else if (verb == "signin") {
            signIn();
        } else if (verb == "signout") {
            launch_->line->signOut();
        } else if (verb == "submit") {
            weather_.submit = a;
            weather_.submitMs = b.empty() ? 0 : std::stod(b);
        } else if (verb == "load") {
            weather_.load = a;
            weather_.loadMs = b.empty() ? 0 : std::stod(b);
        } else if (verb == "wait") {
            pass(std::stod(a));
        } else if (verb == "relaunch") {
            relaunch();
        } else if (verb == "drain") {
            return drain();
        } else {
            return "unknown step '" + step + "'";
        }
        pass(engine::Runtime::kFrameMs);
        return check();
    }

private:
    struct Launch {
        std::unique_ptr<engine::LocalGameServices> local;  // this launch's provider (local runs)
        engine::Engine engine;
        std::unique_ptr<game::App> app;
        Line* line = nullptr;
        ~Launch() { app.reset(); }
    };

    std::filesystem::path boardsFile() const { return dir_.path() / engine::LocalGameServices::kFileName; }
    engine::Runtime& runtime() { return launch_->engine.runtime; }
    game::App& app() { return *launch_->app; }

    /// The previous launch ends at once: its replies still on their way are lost.
    void relaunch() {
        launch_.reset();
        auto l = std::make_unique<Launch>();
        engine::GameServices* remote = fake_.get();
        if (provider_ == Provider::Local) {
            l->local = std::make_unique<engine::LocalGameServices>(remoteRt_, boardsFile(), "Me");
            remote = l->local.get();
        }
        game::AppOptions o;
        o.dataDir = dir_.path();
        o.simulator = true;
        o.recordingAudio = true;
        o.makeGameServices = [this, launch = l.get(), remote](engine::Runtime& rt) {
            auto line = std::make_unique<Line>(rt, *remote, remoteRt_, weather_, queued_, clockMs_);
            launch->line = line.get();
            return line;
        };
        l->app = std::make_unique<game::App>(l->engine, o);
        game::startUp(*l->app, false);
        launch_ = std::move(l);
    }

    /// Time passes for the game and the device's game service, which sends what it holds when due.
    void pass(double ms) {
        for (double left = ms; left > 1e-9;) {
            const double chunk = std::min(left, 250.0);
            runtime().advance(chunk);
            clockMs_ += chunk;
            left -= chunk;
            for (size_t i = 0; i < queued_.size();) {
                if (queued_[i].dueMs > clockMs_) {
                    ++i;
                    continue;
                }
                Queued q = std::move(queued_[i]);
                queued_.erase(queued_.begin() + static_cast<long>(i));
                engine::GameServices& remote = fake_ ? static_cast<engine::GameServices&>(*fake_) : *inspector_;
                remote.submitScore(q.board, q.score, nullptr);
                remoteRt_.step();
                runtime().post(std::move(q.reply));
            }
        }
    }

    /// What the landing scene does: init, sign in, load the player, set its id, sync.
    void signIn() {
        game::App& a = app();
        a.runtime.appScope().add(a.gameServices->init([&a](const engine::GameReply& r) {
            if (r.isError) return;
            a.runtime.appScope().add(a.gameServices->login([&a](const engine::GameReply& r2) {
                if (r2.isError) return;
                a.runtime.appScope().add(a.gameServices->loadLocalPlayer([&a](const engine::GamePlayersReply& p) {
                    if (p.isError || p.players.empty()) return;
                    a.gameNetworkHelper->playerID = p.players.front().playerId;
                    a.gameNetworkHelper->sync();
                }));
            }));
        }));
    }

    /// A game of `game` ends on the results panel with `medal`.
    void finish(const std::string& game, const std::string& medal) {
        game::App& a = app();
        a.current_game = game;  // as the game scene's create step sets it
        const game::GameEntry& e = *a.GLOBAL_CONFIG.game(game);
        const bool time = e.target == "time";
        double result = medal == "gold" ? e.scores.gold : medal == "silver" ? e.scores.silver : e.scores.bronse;
        if (medal == "none") result += time ? 5 : -1;
        // The panel records in its construction; what it shows after does not count here.
        auto panel = game::EndPanel::construct(a, result);
        panel->clean();
        ASSERT_EQ(panel->medal, medal) << game << " " << result;
        if (medal != "none") ++countOf(earned_[game], medal);
        lastGame_ = game;
    }

    std::optional<MedalCounts> board(const std::string& id) {
        if (fake_) {
            const auto& b = fake_->board(id);
            auto it = b.find("me");
            if (it == b.end()) return std::nullopt;
            return game::GameNetworkHelper::decodeScore(it->second)->counts;
        }
        std::optional<MedalCounts> out;
        inspector_->loadScores({.leaderboardId = id, .maxResults = 1}, [&](const engine::GameScoresReply& r) {
            if (!r.isError && !r.scores.empty() && r.scores.front().playerId == "local-player")
                out = game::GameNetworkHelper::decodeScore(r.scores.front().score)->counts;
        });
        remoteRt_.step();
        return out;
    }

    std::string check() {
        std::string out;
        auto fault = [&](const std::string& game, const std::string& what) { out += game + ": " + what + "\n"; };
        game::UserConfig& user = app().USER_CONFIG;
        const bool idle = !app().gameNetworkHelper->busy();
        const nlohmann::json unsyncedMap = user.getUnsyncedMedals();
        MedalCounts earnedTotal;
        for (const auto& g : game::gameKeys()) {
            const nlohmann::json& u = unsyncedMap[g];
            const MedalCounts L = user.getMedalsData(g), E = earned_[g],
                              U{u.value("gold", 0L), u.value("silver", 0L), u.value("bronse", 0L)};
            const MedalCounts B = board(app().GLOBAL_CONFIG.game(g)->scoreBoardID).value_or(MedalCounts{});
            const std::optional<game::Submitted> P = user.submitted(g);
            earnedTotal = plus(earnedTotal, E);
            if (!atLeast(L, local_[g])) fault(g, "local counts fell from " + text(local_[g]) + " to " + text(L));
            local_[g] = L;
            if (!atLeast(E, L)) fault(g, "local counts " + text(L) + " hold more than the " + text(E) + " earned");
            if (idle && L != E) fault(g, "idle client, local counts " + text(L) + " but " + text(E) + " earned");
            if (!atLeast(E, B)) fault(g, "board " + text(B) + " holds more than the " + text(E) + " earned");
            // A submission the board already holds settles its medals as soon as a reply or a read tells.
            MedalCounts unsynced = U;
            if (P && atLeast(B, game::GameNetworkHelper::decodeScore(P->score)->counts))
                unsynced = minus(U, P->settles);
            if (unsynced != minus(E, B))
                fault(g, "unsynced " + text(U) + (P ? " (settling " + text(P->settles) + ")" : std::string()) +
                             " but the board " + text(B) + " lacks " + text(minus(E, B)));
        }
        const MedalCounts G = board(app().GLOBAL_CONFIG.GlobalScoreBoardID).value_or(MedalCounts{});
        if (!atLeast(earnedTotal, G))
            fault("global", "board " + text(G) + " holds more than the " + text(earnedTotal) + " earned");
        return out;
    }

    /// A calm network and a signed-in player: every medal reaches its board, and the totals the global one.
    std::string drain() {
        weather_ = {};
        pass(game::GameNetworkHelper::kStepTimeoutMs + 50000);  // lost replies given up, held scores sent
        signIn();
        pass(3000);
        for (const auto& g : game::gameKeys())
            if (app().USER_CONFIG.unsyncedFor(g) != MedalCounts{} || app().USER_CONFIG.submitted(g)) {
                finish(g, "gold");
                pass(3000);
            }
        finish(lastGame_, "gold");  // the totals go to the global board with a merge
        pass(3000);
        std::string out = check();
        if (app().gameNetworkHelper->busy()) out += "the client is still busy\n";
        MedalCounts total;
        for (const auto& g : game::gameKeys()) {
            const MedalCounts B = board(app().GLOBAL_CONFIG.game(g)->scoreBoardID).value_or(MedalCounts{});
            if (B != earned_[g]) out += g + ": board " + text(B) + " but " + text(earned_[g]) + " earned\n";
            total = plus(total, earned_[g]);
        }
        const MedalCounts G = board(app().GLOBAL_CONFIG.GlobalScoreBoardID).value_or(MedalCounts{});
        if (G != total) out += "global: board " + text(G) + " but " + text(total) + " earned\n";
        return out;
    }

    Provider provider_;
    test_support::TempDir dir_;
    engine::Runtime remoteRt_;
    std::unique_ptr<engine::FakeGameServices> fake_;           // outlives every launch
    std::unique_ptr<engine::LocalGameServices> inspector_;     // local runs
    Weather weather_;
    std::vector<Queued> queued_;  // held by the device's game service, across launches
    double clockMs_ = 0;
    std::unique_ptr<Launch> launch_;
    std::map<std::string, MedalCounts> earned_, local_;
    std::string lastGame_ = "Darts";
};

/// `n` random steps, then "drain".
std::vector<std::string> randomSteps(std::uint64_t seed, int n) {
    std::mt19937_64 rng(seed);
    auto pick = [&](int k) { return static_cast<int>(rng() % static_cast<std::uint64_t>(k)); };
    const auto& games = game::gameKeys();
    const char* medals[] = {"none", "bronse", "silver", "gold", "gold", "silver", "bronse"};
    const char* delays[] = {"100", "400", "1500", "4000", "40000"};
    auto medalFor = [&](const std::string& game) {
        std::string m = medals[pick(7)];
        return m == "none" && game == "HeightJump" ? std::string("bronse") : m;  // it fails on its own panel
    };
    std::vector<std::string> steps;
    std::string last = "Darts";
    while (static_cast<int>(steps.size()) < n) {
        const int r = pick(100);
        if (r < 28) {
            last = games[pick(static_cast<int>(games.size()))];
            steps.push_back("win " + last + " " + medalFor(last));
        } else if (r < 38) {
            steps.push_back("replay " + medalFor(last));
        } else if (r < 48) {
            steps.push_back("signin");
        } else if (r < 53) {
            steps.push_back("signout");
        } else if (r < 65) {
            const char* modes[] = {"ok", "ok", "fail", "kept", "lost", "slow", "queued"};
            const std::string m = modes[pick(7)];
            steps.push_back("submit " + m + (m == "slow" || m == "queued" ? std::string(" ") + delays[pick(5)] : ""));
        } else if (r < 71) {
            const char* modes[] = {"ok", "ok", "fail", "slow"};
            const std::string m = modes[pick(4)];
            steps.push_back("load " + m + (m == "slow" ? std::string(" ") + delays[pick(5)] : ""));
        } else if (r < 92) {
            const char* waits[] = {"16", "50", "200", "1000", "5000"};
            steps.push_back(std::string("wait ") + waits[pick(5)]);
        } else {
            steps.push_back("relaunch");
        }
    }
    steps.push_back("drain");
    return steps;
}

std::string joined(const std::vector<std::string>& steps, size_t upTo) {
    std::string s;
    for (size_t i = 0; i <= upTo && i < steps.size(); ++i) s += (i ? "; " : "") + steps[i];
    return s;
}

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string s; std::getline(in, s, ';');) {
        const auto b = s.find_first_not_of(' ');
        if (b != std::string::npos) out.push_back(s.substr(b));
    }
    return out;
}

struct Fault {
    size_t step = 0;
    std::string what;
};

/// Runs `steps` in a fresh session up to the first step that breaks the accounting.
std::optional<Fault> firstFault(Provider provider, const std::vector<std::string>& steps) {
    Session s(provider);
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string what = s.run(steps[i]);
        if (testing::Test::HasFatalFailure()) return Fault{i, "a step could not run"};
        if (!what.empty()) return Fault{i, what};
    }
    return std::nullopt;
}

/// The failing steps with every step left out that the fault does not need (within a few hundred
/// tries, so that a failure is reported soon).
std::vector<std::string> shrunk(Provider provider, std::vector<std::string> steps) {
    int tries = 400;
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (size_t i = 0; i < steps.size() && tries-- > 0; ++i) {
            std::vector<std::string> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<long>(i));
            if (auto f = firstFault(provider, fewer)) {
                fewer.resize(f->step + 1);
                steps = fewer;
                smaller = true;
                break;
            }
        }
    }
    return steps;
}

/// Runs `steps`; a fault fails the test with the steps that replay it, and the fewest that still do.
void play(Provider provider, const std::vector<std::string>& steps, const std::string& what) {
    const auto f = firstFault(provider, steps);
    if (!f) return;
    std::vector<std::string> upTo(steps.begin(), steps.begin() + static_cast<long>(f->step) + 1);
    const auto fewest = shrunk(provider, upTo);
    ADD_FAILURE() << what << " (" << nameOf(provider) << "), step " << f->step << " '" << steps[f->step]
                  << "':\n" << f->what << "replay it with the steps:\n  " << joined(upTo, upTo.size())
                  << "\nor with the fewest that still fail:\n  " << joined(fewest, fewest.size()) << "\n"
                  << firstFault(provider, fewest).value_or(Fault{}).what;
}

// Runs that once broke the accounting, as a random run printed them (shortened by hand).
TEST(MedalInvariant, SessionsThatOnceFailed) {
    struct Row {
        const char* what;
        const char* steps;
    };
    const Row rows[] = {
        {"a medal won signed in, the launch ending before its merge read the board",
         "signin; wait 100; load slow 1000; win Darts gold; relaunch"},
        {"a submission whose reply never came, holding back every later medal",
         "signin; wait 300; submit lost; win Darts gold; submit ok; wait 1000; win Darts silver; drain"},
        {"a score the device's service sent only after the launch ended and the board was read",
         "signin; wait 300; submit queued 4000; win Darts gold; relaunch; submit ok; signin; wait 1000; wait 4000; drain"},
    };
    for (const Row& r : rows)
        for (Provider p : {Provider::Fake, Provider::Local}) play(p, split(r.steps), r.what);
}

TEST(MedalInvariant, RandomSessionsOnBothProviders) {
    for (Provider p : {Provider::Fake, Provider::Local})
        for (std::uint64_t seed : {1, 2, 3, 4}) {
            play(p, randomSteps(seed, 250), "seed " + std::to_string(seed));
            if (testing::Test::HasFailure()) return;
        }
}

}  // namespace
