#ifndef MODEL_EDITITEMTYPE_H_
#define MODEL_EDITITEMTYPE_H_

// The control kind of a settings schema entry (EditItemModel::type).
enum class EditItemType : int {
  Text = 0,      // an edit box: a number, or a quoted string (is_string)
  Switch = 1,    // on/off; the value is "True" or "False"
  DropDown = 2,  // the value is the selected choice's value
};

#endif  // MODEL_EDITITEMTYPE_H_
