#pragma once

// Decoded pictures are blocks of megabytes. glibc gives every block that size fresh pages from the
// kernel and hands them back when it is freed, so each item opened (and the probe before it) pays a
// page fault for every 4 KB of every picture it allocates: on this kind of machine that was most of
// the time between a click and its first picture. Kept in the heap instead, the pictures of the probe
// serve the item's decoder, and those of one item the next.
// Thread: call once, first thing in main, before other threads exist.
namespace HeapReuse {

// Blocks up to 32 MB come from the heap and freed memory goes back to the kernel only beyond 64 MB at
// the heap's top: a 2160p picture (12 MB) and a full-screen one (8 MB) stay below the first bound,
// and the second keeps about one item's pictures. False when the allocator ignores the settings (a
// sanitizer's own).
bool KeepPictureBlocks();

}  // namespace HeapReuse
