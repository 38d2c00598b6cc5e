#pragma once
// How a frame goes to the rasteriser. Mesa's software one (llvmpipe) starts on what it was given
// only at a flush: handing it a pass in batches lets its threads fill one batch while this thread
// sets up the next, but each hand-over wakes all its threads. So each pass has its own batch
// size, chosen from what the frames measured for the rasteriser's threads (HandOver.cpp); a
// GPU's driver hands over by itself and takes each pass whole.
#include <cstddef>
#include <string>

struct HandOver {
    // Triangles a batch of each pass holds; 0 hands the pass over whole, at its end.
    size_t shadowTriangles = 0, litTriangles = 0;

    // For a renderer of that name (GL_RENDERER) drawing on `threads` threads of its own.
    static HandOver chosenFor(const std::string& renderer, int threads);
    // The threads Mesa's software rasteriser draws on here: LP_NUM_THREADS, else the processors.
    static int softwareThreads();
};
