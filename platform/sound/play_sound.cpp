/*
 * Checks a sound request, then passes the play or stop on to whichever host services are current.
 */
#include "platform/sound/play_sound.h"

#include "platform/base/last_error.h"
#include "platform/files/files.h"
#include "platform/services/host_services.h"

BOOL PlaySoundW(LPCWSTR sound, HMODULE /*module*/, DWORD flags) {
  if (!sound) {
    CurrentHostServices().StopSound();
    return TRUE;
  }
  if (!(flags & SND_FILENAME)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // The file is checked first because PlaySoundFile returns nothing that could report it missing.
  const DWORD attributes = GetFileAttributesW(sound);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  CurrentHostServices().PlaySoundFile(sound, !(flags & SND_ASYNC));
  return TRUE;
}
