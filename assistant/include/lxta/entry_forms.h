// The entry forms of the language-file browse, on its thread: "Update Translation Item"
// (ChangeLangEntry) edits the entry in the LangFileQueue buffer; "Update Translation Item - Auto
// Edit Mode" (AutoEdit) walks the list, stopping at the entries without a translation. Each
// entry stored is mirrored into the browse's full copy.
#pragma once

namespace lxta {

// The caller has fetched the entry into the buffer (LangFileQueue.GET): OK stores it at its
// position when its replacement or hot key changed, and marks the file changed; Undo and
// Cancel give both back as they were.
void ChangeLangEntry();
// Opens on the first entry without a translation (or the last entry); Next and Previous store
// the entry shown and go on to the next one without a translation; Stop gives the shown entry
// its values back without storing it. An empty list has nothing to edit: it says so instead.
void AutoEdit();

namespace change_lang_entry {
enum Field : int {
  LOOKUPPROMPT = 1, LFQ_LOOKUP, LFQ_LUHOTKEY, REPLACEMENTPROMPT, LFQ_REPLACEMENT, LFQ_REPHOTKEY, ICON,
  UNDOBUTTON, OKBUTTON, CANCELBUTTON, HELPBUTTON
};
}

namespace auto_edit {
enum Field : int {
  LOOKUPPROMPT = 1, LFQ_LOOKUP, LFQ_LUHOTKEY, REPLACEMENTPROMPT, LFQ_REPLACEMENT, LFQ_REPHOTKEY, ICON,
  RECORDPROMPT, QUEUEPOINTER, OFPROMPT, RECORDSINQUEUE, NEXTBUTTON, PREVIOUSBUTTON, CANCELBUTTON, HELPBUTTON
};
}

}  // namespace lxta
