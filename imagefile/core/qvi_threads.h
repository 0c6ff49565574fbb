// Work split over the processors inside the library: compressing strips and chunks when
// writing, decoding strips and bands when reading. The library keeps no threads between
// calls; a call that reads or writes a whole image makes its own.
#pragma once

#include <functional>

namespace qvi {

// The number of parts a whole-image job uses: the processor count, at most 16.
int CoreCount();

// Runs fn(part) for parts 0..parts-1, part 0 on the calling thread and the others on
// threads made for the call, and returns when all have ended. A part whose thread cannot
// be made runs on the calling thread afterwards, so every part always runs.
void RunOnCores(int parts, const std::function<void(int part)> &fn);

// Items 0..count-1 made on other threads (make(item, worker), worker 0..CoreCount()-2) and
// taken on the calling thread in order (take(item)), with at most `ahead` items made and
// not yet taken. Stops at the first item that make or take fails; true when every item
// was taken. With one processor, or ahead 0, the calling thread makes and takes each item
// in turn.
bool MakeInOrder(int count, int ahead, const std::function<bool(int item, int worker)> &make,
                 const std::function<bool(int item)> &take);

} // namespace qvi
