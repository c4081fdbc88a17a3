// What the page takes from outside (folders, zips, addresses) and how much: a course
// beyond these limits is refused with a message, before it can fill the memory.
export const LIMITS = {
  files: 4096,
  fileBytes: 32 << 20,
  totalBytes: 64 << 20,
  fetchMs: 15000,
  // Fetches of one course folder at once.
  inFlight: 16,
  // The longest wait a browser's timer takes (2^31-1 ms); a longer timeout= is cut to it.
  maxFetchMs: 2147483647,
};

// A problem with a course the user chose: the page says it in one line and goes on.
export class CourseError extends Error {}
