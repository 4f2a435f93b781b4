#include "point_loop.h"

#include "error_codes.h"
#include "point_field.h"
#include "text_format.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace kelvd {

namespace {

bool takeStop(RunControl& control) {
    return control.stopRequested && control.stopRequested->exchange(0) != 0;
}

// Writes one evaluated point; returns its error (0 when the run goes on).
int writePoint(const PointResult& r, RunFiles& files) {
    files.write(RunFiles::kReport, r.fort7);
    files.write(RunFiles::kEcho, r.fort10);
    if (r.error != 0)
        return r.error;
    files.write(RunFiles::kPlot, r.plot);
    return 0;
}

void publishProgress(RunControl& control, size_t written, size_t total) {
    if (control.progress)
        control.progress->store(static_cast<std::int32_t>(written * 100 / total));
}

// The point loop on the run thread alone: each point evaluated, then written.
int runOnThisThread(const RunInputs& in, const GroundData& ground, const std::vector<FlightPoint>& points,
                    RunFiles& files, RunControl& control) {
    FieldContext ctx(in);
    PointResult r;
    for (size_t i = 0; i < points.size(); ++i) {
        if (takeStop(control))
            return errors::kStopped;
        EvaluatePoint(in, ground, points[i], static_cast<int>(i), ctx, r);
        if (const int rc = writePoint(r, files))
            return rc;
        publishProgress(control, i + 1, points.size());
        if (control.afterPoint)
            control.afterPoint(static_cast<int>(i));
    }
    return 0;
}

} // namespace

// A point of a loop. Its antennas' parts are written by the helpers that evaluate them, the point by the
// helper that evaluates its last part, and the run thread reads it once its flag is set. Kept from loop to
// loop with their texts freed, so that no loop pays for faulting in fresh memory nor for freeing it (in a
// virtual machine the first costs the helpers microseconds a page, the second the run thread a walk over
// cache lines the helpers hold).
struct alignas(64) PointHelpers::Slot {
    std::atomic<int> pending{0}; // parts not yet evaluated
    std::atomic<std::uint8_t> ready{0};
    PointResult result;
    std::array<AntennaResult, limits::kMaxAntennas> antennas;
};

// One loop's points, taken in order by the helpers: whole, a point's antennas on one helper whose caches
// they share, except the last round of points, which is taken antenna by antenna so that the loop's end
// waits for a third of a point, not a whole one.
struct PointHelpers::Batch {
    Batch(PointHelpers& helpers, const RunInputs& in, const GroundData& ground,
          const std::vector<FlightPoint>& points, size_t seats, std::vector<Slot>& slots)
        : helpers(helpers), in(in), ground(ground), points(points),
          parts(static_cast<size_t>(std::max(in.NA, 1LL))),
          whole(points.size() - std::min(points.size(), seats)),
          items(whole + (points.size() - whole) * parts), seats(seats), slots(slots) {
        if (slots.size() < points.size())
            slots = std::vector<Slot>(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            slots[i].pending.store(static_cast<int>(parts), std::memory_order_relaxed);
            slots[i].ready.store(0, std::memory_order_relaxed);
        }
    }

    // A loop that ended early leaves texts in the points it did not write (the written ones have none).
    ~Batch() {
        for (size_t i = written; i < points.size(); ++i) {
            slots[i].result = PointResult{};
            for (AntennaResult& part : slots[i].antennas)
                part = AntennaResult{};
        }
    }

    // What each helper that takes one of the batch's seats does.
    void work() {
        FieldContext ctx(in);
        while (helpers.evaluate(*this, take(), ctx)) {
        }
    }

    // The next item nobody has taken, or the item count when all are taken or the loop has ended.
    size_t take() {
        return ended.load(std::memory_order_relaxed) ? items : std::min(next.fetch_add(1), items);
    }

    PointHelpers& helpers;
    const RunInputs& in;
    const GroundData& ground;
    const std::vector<FlightPoint>& points;
    const size_t parts; // parts of a point taken by antenna: one an antenna
    const size_t whole; // points taken whole, the first ones
    const size_t items; // the whole points and the parts of the others
    const size_t seats;
    std::vector<Slot>& slots;
    size_t written = 0; // points the run thread has written
    std::atomic<size_t> next{0};
    std::atomic<size_t> completed{0}; // points evaluated
    std::atomic<size_t> wakeAt{0};    // the completed count the waiting run thread waits for
    std::atomic<bool> ended{false};
    std::atomic<int> seatsLeft{0}; // seats no helper has taken yet
    std::uint32_t posted = 0;      // the post that gave it
};

size_t PointHelpers::wanted(int threads, size_t points) {
    // Asked once: each ask reads a system file, twice a run.
    static const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t total = threads > 0 ? static_cast<size_t>(threads) : cores;
    return total > 1 && points > 1 ? std::min(total, points) : 0;
}

PointHelpers::PointHelpers() = default;

PointHelpers::~PointHelpers() {
    quit_.store(true);
    posted_.fetch_add(1);
    posted_.notify_all();
    for (auto& t : helpers_)
        t.join();
}

void PointHelpers::reserve(int threads, size_t points) {
    const size_t count = wanted(threads, points);
    while (helpers_.size() < count) {
        try {
            helpers_.emplace_back([this] { help(); });
        } catch (const std::exception&) {
            return;
        }
    }
}

void PointHelpers::help() {
    CLocaleScope locale;
    std::uint32_t seen = 0;
    for (;;) {
        posted_.wait(seen);
        seen = posted_.load();
        if (quit_.load())
            return;
        // Counted busy before the batch is looked at: withdraw clears it first and then waits for
        // the count, so a helper either sees no batch or is waited for.
        busy_.fetch_add(1);
        Batch* batch = batch_.load();
        if (batch && batch->posted == seen && batch->seatsLeft.fetch_sub(1) > 0)
            batch->work();
        if (busy_.fetch_sub(1) == 1)
            busy_.notify_all();
    }
}

void PointHelpers::post(Batch& batch, size_t seats) {
    batch.seatsLeft.store(static_cast<int>(seats));
    batch.posted = posted_.load() + 1;
    batch_.store(&batch);
    posted_.fetch_add(1);
    posted_.notify_all();
}

void PointHelpers::withdraw(Batch& batch) {
    Batch* posted = &batch;
    batch_.compare_exchange_strong(posted, nullptr);
    for (std::uint32_t busy = busy_.load(); busy != 0; busy = busy_.load())
        busy_.wait(busy);
}

bool PointHelpers::evaluate(Batch& batch, size_t item, FieldContext& ctx) {
    if (item >= batch.items)
        return false;
    if (item < batch.whole) {
        Slot& slot = batch.slots[item];
        EvaluatePoint(batch.in, batch.ground, batch.points[item], static_cast<int>(item), ctx, slot.result);
        pointReady(batch, slot);
        return true;
    }
    const size_t i = batch.whole + (item - batch.whole) / batch.parts, n = (item - batch.whole) % batch.parts;
    Slot& slot = batch.slots[i];
    if (static_cast<int>(n) < batch.in.NA)
        EvaluateAntenna(batch.in, batch.ground, batch.points[i], static_cast<int>(n), ctx, slot.antennas[n]);
    // The helper of the point's last part sees the others' parts (the count is read and written in one
    // sequentially consistent step by each).
    if (slot.pending.fetch_sub(1) != 1)
        return true;
    CombinePoint(batch.in, batch.points[i], static_cast<int>(i), slot.antennas.data(), slot.result);
    // Freed here, on the helpers, rather than all at the loop's end on the run thread.
    for (AntennaResult& part : slot.antennas)
        part = AntennaResult{};
    pointReady(batch, slot);
    return true;
}

void PointHelpers::pointReady(Batch& batch, Slot& slot) {
    slot.ready.store(1);
    const size_t completed = batch.completed.fetch_add(1) + 1;
    // Only a run thread that has said it waits for this many points needs waking (the flag, the count
    // and the target are all sequentially consistent, so either it sees the count or this sees it
    // waiting for it).
    if (runThreadWaits_.load() && completed >= batch.wakeAt.load()) {
        { std::lock_guard lock(mutex_); }
        done_.notify_all();
    }
}

void PointHelpers::waitFor(Batch& batch, size_t i, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Woken when point i is ready and about a round of the helpers' points has completed since, not for
    // every point: each wake takes this thread onto a core a helper is using, and costs that helper tens
    // of microseconds in a virtual machine.
    const size_t target =
        std::min(batch.points.size(), std::max(i + batch.seats, batch.completed.load() + 1));
    batch.wakeAt.store(target);
    runThreadWaits_.store(true);
    done_.wait_for(lock, timeout,
                   [&] { return batch.completed.load() >= target && batch.slots[i].ready.load() != 0; });
    runThreadWaits_.store(false);
}

int PointHelpers::run(const RunInputs& in, const GroundData& ground, const std::vector<FlightPoint>& points,
                      RunFiles& files, RunControl& control) {
    const size_t n = points.size();
    const size_t seats = std::min(wanted(control.threads, n), helpers_.size());
    if (seats == 0)
        return runOnThisThread(in, ground, points, files, control);

    Batch batch(*this, in, ground, points, seats, slots_);
    // However the loop ends, no helper uses the batch after it.
    struct Withdraw {
        PointHelpers& helpers;
        Batch& batch;
        ~Withdraw() {
            batch.ended.store(true);
            helpers.withdraw(batch);
        }
    } withdrawing{*this, batch};
    post(batch, seats);

    // The run thread only writes: it also writes the report and echo files, whose writes may be held up
    // by the file system, and a thread held up there must not be one that evaluates.
    const auto stopping = [&] { return control.stopRequested && control.stopRequested->load() != 0; };
    for (size_t w = 0; w < n; ++w) {
        while (batch.slots[w].ready.load() == 0 && !stopping())
            waitFor(batch, w, std::chrono::milliseconds(20));
        if (takeStop(control))
            return errors::kStopped;
        PointResult& result = batch.slots[w].result;
        if (const int rc = writePoint(result, files))
            return rc;
        // Freed while the helpers compute, not all at the loop's end.
        result = PointResult{};
        batch.written = w + 1;
        publishProgress(control, w + 1, n);
        if (control.afterPoint)
            control.afterPoint(static_cast<int>(w));
    }
    return 0;
}

} // namespace kelvd
