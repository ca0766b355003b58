// The drills module's imports for the history: each hands over to the
// page's history (history.js, window.drillHistory) and suspends the module
// until it is done.  Without it the page keeps nothing and nothing is due.
mergeInto(LibraryManager.library, {
  $drillHistory: function () {
    return typeof window !== 'undefined' && window.drillHistory ? window.drillHistory : null;
  },
  web_history_begin__deps: ['$drillHistory'],
  web_history_begin: function (program) {
    var h = drillHistory();
    if (h) h.begin(UTF8ToString(program));  // not waited for: the start never waits for the history
  },
  web_history_record__deps: ['$Asyncify', '$drillHistory'],
  web_history_record: function (wire, size) {
    var bytes = HEAPU8.slice(wire, wire + size);
    return Asyncify.handleAsync(function () {
      var h = drillHistory();
      return h ? h.record(bytes) : Promise.resolve();
    });
  },
  web_history_end__deps: ['$Asyncify', '$drillHistory'],
  web_history_end: function (score) {
    return Asyncify.handleAsync(function () {
      var h = drillHistory();
      return h ? h.end(score) : Promise.resolve();
    });
  },
  web_history_due__deps: ['$Asyncify', '$drillHistory', 'malloc'],
  web_history_due: function (program, mode, sizeOut) {
    var p = UTF8ToString(program), m = UTF8ToString(mode);
    return Asyncify.handleAsync(function () {
      var h = drillHistory();
      return (h ? h.due(p, m) : Promise.resolve(new Uint8Array(0))).then(function (bytes) {
        var ptr = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, ptr);
        HEAP32[sizeOut >> 2] = bytes.length;
        return ptr;
      });
    });
  },
  // String arguments for an export called while the module waits (ccall
  // would take the call for a second wait): fn gets their pointers.
  $callWithTexts__deps: ['malloc', 'free'],
  $callWithTexts: function (texts, fn) {
    var ps = texts.map(function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var p = _malloc(size);
      stringToUTF8(text, p, size);
      return p;
    });
    try { return fn(ps); } finally { ps.forEach(function (p) { _free(p); }); }
  },
  $callWithText__deps: ['$callWithTexts'],
  $callWithText: function (fn, text) { return callWithTexts([text], function (ps) { return fn(ps[0]); }); },
  web_history_report__deps: ['$Asyncify', '$drillHistory', '$callWithText', '$callWithTexts'],
  web_history_report: function (program, csv, heading, order, groupSql, flags) {
    var request = {
      program: UTF8ToString(program), csv: csv !== 0, heading: UTF8ToString(heading),
      order: UTF8ToString(order), groupSql: UTF8ToString(groupSql), flags: flags,
      // Asked by the history module while it makes the report.
      label: function (group) { return UTF8ToString(callWithText(Module['_web_report_label'], group)); },
      drawable: function (verb) { return callWithText(Module['_web_report_drawable'], verb) !== 0; },
      changeKinds: function (item, tense, person, mode, form) {
        return callWithTexts([item, tense, mode, form], function (ps) {
          return UTF8ToString(Module['_web_report_change_kinds'](ps[0], ps[1], person, ps[2], ps[3]));
        });
      },
    };
    return Asyncify.handleAsync(function () {
      var h = drillHistory();
      if (!h) return Promise.resolve(0);
      return h.report(request).then(function (ok) { return ok ? 1 : 0; });
    });
  },
});
