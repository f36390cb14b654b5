// The dictionary browse EditDictFile (on a thread of its own) and its record form
// UpdateDictFile: the records of the current language code, sortable by any column, filtered by
// a text, inserted, changed and deleted.
#pragma once

namespace lxta {

// Does nothing unless a dictionary is assigned; G:DictBrowseOpen is set while it runs.
void EditDictFile();
// The form of the browse's record, for GLOBALREQUEST's insert, change, delete or view.
void UpdateDictFile();

namespace edit_dict_file {
enum Field : int { BROWSE_1 = 1, INSERT_2, CHANGE_2, DELETE_2, FILTERBTN, CLOSE, HELP };
}

namespace update_dict_file {
enum Field : int {
  LANGUAGE_PROMPT = 1, DCT_LANGUAGE, LOOKUP_PROMPT, DCT_LOOKUP, DCT_LUHOTKEY, REPLACEMENT_PROMPT, DCT_REPLACEMENT,
  DCT_REPHOTKEY, ADDED_PROMPT, DCT_ADDED, OK, CANCEL, HELP
};
}

}  // namespace lxta
