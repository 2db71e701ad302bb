// Media, sound, devices and the computer's figures.

import type { TextTable } from "../table.ts";

export const system = {
  play: { en: "Play", tr: "Çal" },
  pause: { en: "Pause", tr: "Duraklat" },
  previousTrack: { en: "Previous", tr: "Önceki" },
  nextTrack: { en: "Next", tr: "Sonraki" },
  seek: { en: "Position in the track", tr: "Parçadaki konum" },
  nothingPlaying: {
    en: "Nothing is playing. Start music or a video anywhere in Windows and control it here.",
    tr: "Çalan bir şey yok. Windows'ta herhangi bir yerde müzik ya da video başlat, buradan yönet.",
  },
  live: { en: "Live", tr: "Canlı" },
  volumeOf: { en: "Volume, {name}", tr: "Ses düzeyi, {name}" },
  mute: { en: "Mute {name}", tr: "Sesini kapat: {name}" },
  unmute: { en: "Unmute {name}", tr: "Sesini aç: {name}" },
  systemSounds: { en: "Windows sounds", tr: "Windows sesleri" },
  apps: { en: "Apps", tr: "Uygulamalar" },
  changeOutput: { en: "Change output", tr: "Çıkışı değiştir" },

  bluetooth: { en: "Bluetooth", tr: "Bluetooth" },
  bluetoothOff: { en: "Bluetooth is off.", tr: "Bluetooth kapalı." },
  noDevices: { en: "No device is paired yet.", tr: "Henüz eşleşmiş cihaz yok." },
  pairedOnly: { en: "Paired", tr: "Eşleşmiş" },
  wifi: { en: "Wi-Fi", tr: "Wi-Fi" },
  wifiOff: { en: "Wi-Fi is off", tr: "Wi-Fi kapalı" },
  notConnectedNow: { en: "Not connected", tr: "Bağlı değil" },
  online: { en: "Online", tr: "Çevrimiçi" },
  noInternet: { en: "No internet", tr: "İnternet yok" },
  networks: { en: "Networks", tr: "Ağlar" },
  noRadios: { en: "This computer has no Bluetooth or Wi-Fi.", tr: "Bu bilgisayarda Bluetooth ya da Wi-Fi yok." },

  thisComputer: { en: "This computer", tr: "Bu bilgisayar" },
  charging: { en: "Charging", tr: "Şarj oluyor" },
  batteryLeft: { en: "About {d} left", tr: "Yaklaşık {d} kaldı" },
  onBattery: { en: "On battery", tr: "Pilde" },
  cpu: { en: "Processor", tr: "İşlemci" },
  gpu: { en: "Graphics", tr: "Ekran kartı" },
  memory: { en: "Memory", tr: "Bellek" },
  disk: { en: "Disk", tr: "Disk" },
  ofTotal: { en: "{a} of {b}", tr: "{a} / {b}" },
  freeSpace: { en: "{a} free", tr: "{a} boş" },
} satisfies TextTable;
