// The module's imports for the browser device: each hands over to the
// page object given to createDrills({page}) (page.js).  read_key and delay
// suspend the module until the page's promise settles.
mergeInto(LibraryManager.library, {
  web_present: function (glyphs, attrs, width, cursorX, cursorY) {
    var cells = 25 * width;
    Module.page.present(HEAPU16.subarray(glyphs >> 1, (glyphs >> 1) + cells),
                        HEAPU8.subarray(attrs, attrs + cells), width, cursorX, cursorY);
  },
  web_read_key__deps: ['$Asyncify'],
  web_read_key: function () {
    return Asyncify.handleAsync(function () { return Module.page.readKey(); });
  },
  web_delay__deps: ['$Asyncify'],
  web_delay: function (ms) {
    return Asyncify.handleAsync(function () { return Module.page.delay(ms >>> 0); });
  },
  web_tone: function (hertz) { Module.page.tone(hertz >>> 0); },
  web_tone_off: function () { Module.page.toneOff(); },
  web_clock_seed: function () { return Module.page.clockSeed() >>> 0; },
  web_message: function (text) { Module.page.message(UTF8ToString(text)); },
});
