/*
 * Exposes three integer request values, each starting at zero, as writable references into one
 * rt::PerThread record.
 */
#include "fw/constants.h"

#include "rt/thread.h"

namespace fw {

namespace {
struct RequestValues {
  int request = 0;
  int response = 0;
  int vcr = 0;
};
rt::PerThread<RequestValues> request_values;
}  // namespace

int& GLOBALREQUEST() { return request_values.get().request; }
int& GLOBALRESPONSE() { return request_values.get().response; }
int& VCRREQUEST() { return request_values.get().vcr; }

}  // namespace fw
