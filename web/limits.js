// What the page takes from outside (folders, zips, addresses) and how much: a course
// beyond these limits is refused with a message, before it can fill the memory.
export const LIMITS = {
  files: 4096,
  fileBytes: 32 << 20,
  totalBytes: 64 << 20,
  fetchMs: 15000,
};

// A problem with a course the user chose: the page says it in one line and goes on.
export class CourseError extends Error {}
