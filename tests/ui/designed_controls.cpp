#include "designed_controls.h"

namespace zelvane::testing {

std::vector<TDesignedControl> DesignedControls() {
  auto control = [](const design::TControl& Design, EDesignedWidth Width) {
    return TDesignedControl{std::string(Design.Name), std::string(Design.Caption), Design.Place,
                            Width};
  };
  std::vector<TDesignedControl> controls = {
      control(design::SelectFilesButton, EDesignedWidth::Exact),
      control(design::AboutButton, EDesignedWidth::Exact),
  };
  for (const design::TControl& label : design::Labels)
    controls.push_back(control(label, EDesignedWidth::OfItsText));
  controls.push_back(control(design::Note, EDesignedWidth::AtLeast));
  for (std::size_t row = 0; row < design::FieldRows.size(); ++row)
    for (std::size_t column = 0; column < design::FieldColumns.size(); ++column)
      controls.push_back({design::FieldName(row, column), std::string(design::FieldStartText),
                          design::FieldPlace(row, column), EDesignedWidth::Exact});
  return controls;
}

}  // namespace zelvane::testing
