// The history module's imports: while it makes a report, the drills
// module's answers, through the request history.js keeps in
// Module.reportRequest (web_history_report in history_imports.js).
mergeInto(LibraryManager.library, {
  history_group_label__deps: ['malloc'],
  history_group_label: function (group) {
    var r = Module.reportRequest;
    if (!r) return 0;
    var name = r.label(UTF8ToString(group));
    var size = lengthBytesUTF8(name) + 1;
    var p = _malloc(size);
    stringToUTF8(name, p, size);
    return p;
  },
  history_drawable: function (verb) {
    var r = Module.reportRequest;
    return r && r.drawable(UTF8ToString(verb)) ? 1 : 0;
  },
});
