// The history module's imports: while it makes a report, the drills
// module's answers, through the request history.js keeps in
// Module.reportRequest (web_history_report in history_imports.js).
mergeInto(LibraryManager.library, {
  // text as a malloc'd C string, for the module to free.
  $handedText__deps: ['malloc'],
  $handedText: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
  },
  history_group_label__deps: ['$handedText'],
  history_group_label: function (group) {
    var r = Module.reportRequest;
    return r ? handedText(r.label(UTF8ToString(group))) : 0;
  },
  history_change_kinds__deps: ['$handedText'],
  history_change_kinds: function (item, tense, person, mode, form) {
    var r = Module.reportRequest;
    return r ? handedText(r.changeKinds(UTF8ToString(item), UTF8ToString(tense), person, UTF8ToString(mode),
                                        UTF8ToString(form))) : 0;
  },
  history_drawable: function (verb) {
    var r = Module.reportRequest;
    return r && r.drawable(UTF8ToString(verb)) ? 1 : 0;
  },
});
