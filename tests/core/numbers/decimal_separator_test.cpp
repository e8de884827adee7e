// The decimal separator results are written with comes from the user's regional settings.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "numbers/decimal_separator.h"

namespace zelvane {
namespace {

#ifdef _WIN32

TEST(DecimalSeparator, ComesFromTheWindowsSettingsOfTheLocale) {
  EXPECT_EQ(DecimalSeparatorOfLocale(L"en-US"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale(L"de-DE"), ',');
  EXPECT_EQ(DecimalSeparatorOfLocale(L"fr-FR"), ',');
  // A locale the system does not know has no separator of its own.
  EXPECT_EQ(DecimalSeparatorOfLocale(L"xx-nowhere"), '.');
}

#else

// Sets LC_NUMERIC for its lifetime.
class TNumericLocale {
 public:
  explicit TNumericLocale(const char* Name)
      : Saved_(std::setlocale(LC_NUMERIC, nullptr)), Set_(std::setlocale(LC_NUMERIC, Name)) {}
  ~TNumericLocale() { std::setlocale(LC_NUMERIC, Saved_.c_str()); }
  TNumericLocale(const TNumericLocale&) = delete;
  TNumericLocale& operator=(const TNumericLocale&) = delete;
  bool Set() const { return Set_ != nullptr; }

 private:
  std::string Saved_;
  const char* Set_;
};

TEST(DecimalSeparator, ComesFromTheNumericLocale) {
  {
    TNumericLocale plain("C");
    ASSERT_TRUE(plain.Set());
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
  }
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    TNumericLocale comma(name);
    if (!comma.Set()) continue;
    EXPECT_EQ(LocaleDecimalSeparator(), ',') << name;
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE.UTF-8 or fr_FR.UTF-8)";
}

#endif

}  // namespace
}  // namespace zelvane
