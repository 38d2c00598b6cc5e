// The canvas's pixels per CSS pixel, which SDL sizes the canvas by: the screen's, but at most
// 2. A phone's 3 would draw 2.25 times the pixels of 2, for a sharpness hardly seen on a small
// screen, and the frame rate would pay for all of them.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function() {
    return Math.min((typeof devicePixelRatio == "number" && devicePixelRatio) || 1, 2);
  },
});
