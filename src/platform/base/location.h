#ifndef PLATFORM_BASE_LOCATION_H_
#define PLATFORM_BASE_LOCATION_H_

#include <string>

namespace tracked_objects {

// Where a task was posted from: kept with the task so a stuck or failing task
// can be traced back to its origin.
class Location {
 public:
  Location(const char* function_name,
           const char* file_name,
           int line_number,
           const void* program_counter);
  // "Unknown" function and file, line -1.
  Location();

  const char* function_name() const { return function_name_; }
  const char* file_name() const { return file_name_; }
  int line_number() const { return line_number_; }
  const void* program_counter() const { return program_counter_; }

  // "function@file:line".
  std::string ToString() const;

 private:
  const char* function_name_;
  const char* file_name_;
  int line_number_;
  const void* program_counter_;
};

}  // namespace tracked_objects

#define FROM_HERE tracked_objects::Location(__func__, __FILE__, __LINE__, nullptr)

#endif  // PLATFORM_BASE_LOCATION_H_
